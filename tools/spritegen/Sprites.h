// Sprites: the drawings of every sprite the game names, each a function onto a fresh canvas.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Canvas.h"

namespace spritegen {

struct SpriteImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::array<int, 4> border{0, 0, 0, 0};  // nine-slice borders: left, top, right, bottom
};

// Every sprite of the atlas, in a fixed order (the output is the same on every run).
std::vector<SpriteImage> DrawAllSprites();

}  // namespace spritegen
