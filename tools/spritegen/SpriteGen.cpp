// spritegen: draws every sprite of the game and packs them into assets/sprites/atlas.png + atlas.json.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>

#include "Sprites.h"

namespace {
// Builds the sprite atlas: the pictures come from DrawAllSprites, Pack gives each a place, Blit
// copies them in and Json lists the positions. The vector of placements runs parallel to the
// sprites, so index i means the same picture in both, even though Pack visits them by height. The
// image is written before the JSON, and the exit code is 2 for wrong arguments and 1 for a failed
// write.
constexpr int kAtlasWidth = 2048;
constexpr int kPad = 2;  // each sprite's edge pixels are repeated into this margin against bleeding

struct Placement {
    int x = 0, y = 0;
};

// Shelf packing, tallest first; answers the height used.
int Pack(const std::vector<spritegen::SpriteImage>& sprites, std::vector<Placement>& at) {
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Sprites of equal height keep their list order, so the same input gives the same atlas.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sprites[a].height > sprites[b].height; });
    at.assign(sprites.size(), {});
    int x = 0, y = 0, row = 0;
    for (std::size_t i : order) {
        // Margins on both sides turn a 128 pixel sprite into a 132 pixel cell, so 15 fit in a row.
        // The widest sprite that fits is 2044 pixels; a new row would not help a wider one.
        int w = sprites[i].width + 2 * kPad, h = sprites[i].height + 2 * kPad;
        if (x + w > kAtlasWidth) {
            x = 0;
            y += row;
            row = 0;
        }
        at[i] = Placement{x + kPad, y + kPad};
        x += w;
        row = std::max(row, h);
    }
    return y + row;
}

void Blit(std::vector<std::uint8_t>& atlas, int height, const spritegen::SpriteImage& s, Placement p) {
    for (int y = -kPad; y < s.height + kPad; ++y)
        for (int x = -kPad; x < s.width + kPad; ++x) {
            // Clamping makes margin positions read the nearest edge pixel; the sprite must not be
            // empty.
            int sx = std::clamp(x, 0, s.width - 1), sy = std::clamp(y, 0, s.height - 1);
            int ax = p.x + x, ay = p.y + y;
            if (ax < 0 || ay < 0 || ax >= kAtlasWidth || ay >= height) continue;
            const std::uint8_t* src = &s.rgba[(static_cast<std::size_t>(sy) * s.width + sx) * 4];
            std::copy(src, src + 4, &atlas[(static_cast<std::size_t>(ay) * kAtlasWidth + ax) * 4]);
        }
}

std::string Json(const std::vector<spritegen::SpriteImage>& sprites, const std::vector<Placement>& at) {
    std::string out = "{\n  \"image\": \"atlas.png\",\n  \"sprites\": {\n";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        char line[512];
        // Names go in unescaped, so they must hold no quotes or backslashes.
        std::snprintf(line, sizeof line, "    \"%s\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d",
                      s.name.c_str(), at[i].x, at[i].y, s.width, s.height);
        out += line;
        // The border is left out when it is all zeros, so a reader must treat a missing one as
        // none.
        if (s.border != std::array<int, 4>{0, 0, 0, 0}) {
            std::snprintf(line, sizeof line, ", \"border\": [%d, %d, %d, %d]", s.border[0], s.border[1],
                          s.border[2], s.border[3]);
            out += line;
        }
        out += i + 1 < sprites.size() ? "},\n" : "}\n";
    }
    return out + "  }\n}\n";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: spritegen OUTPUT_FOLDER   (writes atlas.png and atlas.json there)\n");
        return 2;
    }
    std::string dir = argv[1];
    auto sprites = spritegen::DrawAllSprites();
    std::vector<Placement> at;
    int height = Pack(sprites, at);
    // Doubles up to a power of two, so a packed height of 600 gives 1024 rows; the spare rows stay
    // transparent.
    int atlasHeight = 1;
    while (atlasHeight < height) atlasHeight *= 2;
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(kAtlasWidth) * atlasHeight * 4, 0);
    for (std::size_t i = 0; i < sprites.size(); ++i) Blit(atlas, atlasHeight, sprites[i], at[i]);
    if (!stbi_write_png((dir + "/atlas.png").c_str(), kAtlasWidth, atlasHeight, 4, atlas.data(),
                        kAtlasWidth * 4)) {
        std::fprintf(stderr, "spritegen: cannot write %s/atlas.png\n", dir.c_str());
        return 1;
    }
    std::ofstream json(dir + "/atlas.json");
    json << Json(sprites, at);
    if (!json) {
        std::fprintf(stderr, "spritegen: cannot write %s/atlas.json\n", dir.c_str());
        return 1;
    }
    std::printf("spritegen: %zu sprites in a %dx%d atlas\n", sprites.size(), kAtlasWidth, atlasHeight);
    return 0;
}
