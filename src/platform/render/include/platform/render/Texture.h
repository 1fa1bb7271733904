// Texture: a picture held in memory as 8-bit RGBA rows; the windowed backend keeps a GPU copy of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

// Pixels are stored top row first, four bytes per pixel (R, G, B, A), not premultiplied.
// A texture is shared by pointer; the backend notices a changed `revision()` and uploads again.
class Texture {
  public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    Texture(std::string name, int width, int height);  // transparent black

    // Reads a PNG (or any format stb_image knows). Null with `error` filled when it cannot.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
    // The 1x1 opaque white texture that untextured quads and meshes are drawn with.
    static const std::shared_ptr<Texture>& White();
    // A picture of the game by name: assets/textures/NAME.png, else the main atlas's sprite NAME
    // copied out as a texture of its own. Loaded once; null (logged once) for an unknown or unsafe name.
    static std::shared_ptr<Texture> Find(std::string_view name);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Unique per process; the backend's key for the GPU copy.
    std::uint64_t id() const { return id_; }
    // Raised by every change of the pixels.
    std::uint64_t revision() const { return revision_; }

    // RGBA of one pixel; coordinates outside the picture read transparent black.
    std::uint32_t PixelAt(int x, int y) const;
    // Copies a block of RGBA rows into the picture at (x, y); parts outside are dropped.
    void Blit(int x, int y, int w, int h, const std::uint8_t* rgba);
    // Linear filtering (true) suits photos and scaled UI; nearest keeps pixel art and text crisp.
    bool linearFilter = true;
    // Tiles when texture coordinates leave 0..1 (floors, walls), with mipmaps against shimmering;
    // otherwise edges are clamped (sprites, text, UI).
    bool repeat = false;

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

}  // namespace cb
