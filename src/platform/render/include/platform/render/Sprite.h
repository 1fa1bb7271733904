// Sprite: a named region of a texture with its pixel size and the borders that stay unstretched.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace cb {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    // Region in texture coordinates 0..1, (0, 0) at the top-left pixel of the texture.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Natural size in pixels.
    Vector2 size;
    // Nine-slice borders in pixels (left, top, right, bottom). With any border set, a sprite drawn
    // larger than its natural size keeps its corners and stretches only the edges and the middle.
    float borderLeft = 0.0f, borderTop = 0.0f, borderRight = 0.0f, borderBottom = 0.0f;

    bool sliced() const { return borderLeft > 0 || borderTop > 0 || borderRight > 0 || borderBottom > 0; }
    // A sprite that shows a whole texture; a null texture gives an empty sprite.
    static Sprite FromTexture(std::shared_ptr<const Texture> texture);
};

}  // namespace cb
