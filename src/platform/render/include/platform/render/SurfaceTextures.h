// SurfaceTextures: the tiling surface pictures (brick, concrete, wood, ...) as the layers of one
// texture array with its mipmaps, so a scene's walls, floors and props need a single texture bind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class Texture;

class SurfaceTextures {
  public:
    // One mipmap level: every layer's pixels, layer after layer, each `size` x `size` RGBA rows.
    struct Level {
        int size = 0;
        std::vector<std::uint8_t> rgba;
    };

    // The surfaces listed in assets/textures/surfaces.txt (written by tools/texgen), loaded once per
    // asset root. Empty (logged once) when the list or a picture is missing or unusable.
    static std::shared_ptr<const SurfaceTextures> Shared();
    // Layers from pictures of one square power-of-two size; null with `error` otherwise.
    static std::shared_ptr<const SurfaceTextures> Build(std::vector<std::string> names,
                                                        const std::vector<std::shared_ptr<Texture>>& pictures,
                                                        std::string* error = nullptr);

    // The layer of a surface name, or -1 for a name that is not listed.
    int LayerOf(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }
    int layerCount() const { return static_cast<int>(names_.size()); }
    // Level 0 is the full size; each next level halves it down to 1 x 1 (box-filtered).
    const std::vector<Level>& levels() const { return levels_; }

  private:
    std::vector<std::string> names_;
    std::vector<Level> levels_;
};

}  // namespace cb
