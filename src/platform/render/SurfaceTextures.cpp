// SurfaceTextures: loading the surface list and pictures, and the mipmap chain built on the CPU
// (the same on every GPU, and testable without one).
#include "platform/render/SurfaceTextures.h"

#include <fstream>
#include <map>
#include <mutex>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"

namespace cb {

namespace {
// Loads a list of equally sized square surface pictures and stacks them as layers, with smaller
// levels for each size down to one pixel. Shared finds or loads the set for the current asset
// root, LoadFrom reads the list and pictures, and Build checks them and calls HalfOf until the
// chain is complete. A layer's number is its position in the list, and it is the same in all
// levels.
SurfaceTextures::Level HalfOf(const SurfaceTextures::Level& big, int layers) {
    SurfaceTextures::Level small;
    small.size = big.size / 2;
    const int s = small.size, b = big.size;
    small.rgba.resize(static_cast<std::size_t>(s) * s * 4 * layers);
    for (int layer = 0; layer < layers; ++layer) {
        // Layers lie one after another: at size 4, layer 2 starts at byte 2 * 4 * 4 * 4 = 128.
        const std::uint8_t* src = &big.rgba[static_cast<std::size_t>(layer) * b * b * 4];
        std::uint8_t* dst = &small.rgba[static_cast<std::size_t>(layer) * s * s * 4];
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int dx, int dy) {
                        return static_cast<int>(
                            src[((static_cast<std::size_t>(2 * y + dy) * b) + 2 * x + dx) * 4 + c]);
                    };
                    // Adding 2 rounds to the nearest value: 10, 11, 11, 11 sum to 43 and give 11,
                    // where a plain division gives 10.
                    dst[(static_cast<std::size_t>(y) * s + x) * 4 + c] =
                        static_cast<std::uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
                }
    }
    return small;
}

std::shared_ptr<const SurfaceTextures> LoadFrom(const std::filesystem::path& root, std::string& error) {
    std::ifstream list(root / "textures" / "surfaces.txt");
    if (!list) {
        error = "no textures/surfaces.txt under " + root.string();
        return nullptr;
    }
    std::vector<std::string> names;
    std::vector<std::shared_ptr<Texture>> pictures;
    // Line order decides the layer numbers. Empty lines take no number, and one bad name or
    // picture fails the whole list.
    for (std::string name; std::getline(list, name);) {
        if (name.empty()) continue;
        // Only letters: the name becomes part of a file name.
        for (char c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
                error = "bad surface name \"" + name + "\"";
                return nullptr;
            }
        auto picture = Texture::Load((root / "textures" / ("Surface_" + name + ".png")).string(), &error);
        if (!picture) return nullptr;
        names.push_back(name);
        pictures.push_back(std::move(picture));
    }
    return SurfaceTextures::Build(std::move(names), pictures, &error);
}
}  // namespace

std::shared_ptr<const SurfaceTextures> SurfaceTextures::Build(
    std::vector<std::string> names, const std::vector<std::shared_ptr<Texture>>& pictures,
    std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<const SurfaceTextures> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (names.empty() || names.size() != pictures.size()) return fail("no surfaces");
    const int size = pictures.front() ? pictures.front()->width() : 0;
    // A power of two halves evenly down to 1, as HalfOf needs. 64 & 63 is 0 and passes; 96 & 95 is
    // 64 and is refused.
    if (size <= 0 || (size & (size - 1)) != 0) return fail("surface pictures must be a power of two wide");
    auto out = std::make_shared<SurfaceTextures>();
    Level top;
    top.size = size;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Texture* p = pictures[i].get();
        if (!p || p->width() != size || p->height() != size)
            return fail("surface " + names[i] + " is not " + std::to_string(size) + " x " +
                        std::to_string(size));
        top.rgba.insert(top.rgba.end(), p->pixels().begin(), p->pixels().end());
    }
    const int layers = static_cast<int>(names.size());
    // Moved only now, because the loop's error message still uses names, as does the layer count.
    out->names_ = std::move(names);
    // From this level the loop below adds the rest: a size of 64 ends with seven levels, 64 down
    // to 1.
    out->levels_.push_back(std::move(top));
    while (out->levels_.back().size > 1) out->levels_.push_back(HalfOf(out->levels_.back(), layers));
    return out;
}

std::shared_ptr<const SurfaceTextures> SurfaceTextures::Shared() {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<const SurfaceTextures>> loaded;
    // Held during loading too, so a second thread waits for the result instead of loading it
    // again.
    std::lock_guard<std::mutex> lock(mutex);
    std::filesystem::path root = Assets::root();
    auto it = loaded.find(root);
    if (it != loaded.end()) return it->second;
    std::string error;
    auto surfaces = LoadFrom(root, error);
    if (!surfaces) {
        Log::Error("render: surfaces untextured: " + error);
        // The empty set is stored like a loaded one, so the error is logged once per root and
        // LayerOf answers -1 for any name.
        surfaces = std::make_shared<SurfaceTextures>();
    }
    loaded[root] = surfaces;
    return surfaces;
}

int SurfaceTextures::LayerOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace cb
