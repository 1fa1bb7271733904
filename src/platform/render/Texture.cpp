// Texture: RGBA pictures in memory, loaded through stb_image.
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/render/Sprite.h"

namespace cb {

namespace {
// Keeps pictures as rows of four bytes per pixel and gives each one built here an id from a
// process-wide atomic counter that starts at 1. The loader, the white texture and the blank
// constructor all end in one constructor, which makes the buffer length match the size. Reading
// and writing pixels rely on that match and check only coordinates.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::move(rgba)),
      id_(NextTextureId()) {
    // Missing data is filled with zeros (transparent black) and surplus is cut off. The clamped
    // members are used, so a negative size gives an empty buffer.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

Texture::Texture(std::string name, int width, int height) : Texture(std::move(name), width, height, {}) {}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image convert to four channels whatever the file has; channels
    // only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = "cannot read picture " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    std::string name = path;
    // The folder is removed before the extension, so a dot in a folder name does no harm:
    // "art.v2/wall" becomes "wall", and "ui/icon.small.png" becomes "icon.small".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return std::make_shared<Texture>(std::move(name), w, h, std::move(rgba));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white =
        std::make_shared<Texture>("White", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    // Outside the picture the answer is 0, the same as for a transparent black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Red is in the top byte: 255, 128, 0, 255 gives 0xFF8000FF.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Texture::Blit(int x, int y, int w, int h, const std::uint8_t* rgba) {
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        // Columns are clipped, but the source keeps its full row length w. With x = -2, w = 5 and
        // a texture 10 wide, x0 is 0 and x1 is 3, so three pixels are copied from the source's
        // third onwards.
        int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
        if (x0 >= x1) continue;
        std::memcpy(&pixels_[(static_cast<std::size_t>(ty) * width_ + x0) * 4],
                    rgba + (static_cast<std::size_t>(row) * w + (x0 - x)) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    // Raised on every call, even when clipping left nothing to copy.
    ++revision_;
}

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture) {
    Sprite s;
    if (!texture) return s;
    s.name = texture->name();
    s.size = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Moved last, because the name and size above are read through this pointer.
    s.texture = std::move(texture);
    return s;
}

}  // namespace cb
