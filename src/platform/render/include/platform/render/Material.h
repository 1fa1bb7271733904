// Material: how a mesh surface looks (colour, texture, transparency, lighting), known by its name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace cb {

class Texture;

enum class RenderMode {
    Opaque,       // depth-written, drawn first, front to back
    Transparent,  // alpha-blended, drawn after the opaque ones, back to front
};

class Material {
  public:
    explicit Material(std::string name = "Default", Color color = Color::white());

    // Names the rules test (skin and logo materials, "Skin_3_2", "TeamLogo_1").
    std::string name;
    Color color;
    // Null: untextured. Multiplied by `color`.
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1.0f, 1.0f};
    Vector2 mainTextureOffset{0.0f, 0.0f};
    RenderMode renderMode = RenderMode::Opaque;
    // Unlit surfaces show their colour as it is (signs, glowing portals, name tags).
    bool lit = true;
    // A tiling surface picture of SurfaceTextures ("Brick", "Wood"...), multiplied by `color` and the
    // main texture; empty: none. It is laid on each face by the object's own scaled size, so a long
    // wall repeats the bricks instead of stretching one picture, and a moving prop keeps its grain.
    std::string surface;
    // Repeats of the surface picture per world unit.
    float surfaceTiling = 0.5f;

    bool transparent() const { return renderMode == RenderMode::Transparent || color.a < 1.0f; }

    // Named materials shared by the scenes: Find gives the registered one or null; Register
    // replaces any material of the same name.
    static std::shared_ptr<Material> Find(std::string_view name);
    static void Register(std::shared_ptr<Material> material);
    // The grey lit material of a renderer that has none.
    static const std::shared_ptr<Material>& Default();
};

}  // namespace cb
