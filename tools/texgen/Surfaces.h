// Surfaces: the recipes of the tiling surface textures (brick, concrete, metal, wood, ...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

// Every surface is square, tiles seamlessly on both axes and is drawn at this size.
inline constexpr int kSurfaceSize = 256;

struct Surface {
    std::string name;                // "Brick": written as Surface_Brick.png
    std::vector<std::uint8_t> rgba;  // kSurfaceSize x kSurfaceSize, top row first
};

// All surfaces in the order of the renderer's texture layers.
std::vector<Surface> DrawSurfaces();

}  // namespace texgen
