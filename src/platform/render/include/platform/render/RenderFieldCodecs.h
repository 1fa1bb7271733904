// Scene field codecs of the renderer's asset types: textures and materials by name.
#pragma once

#include <memory>

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace cb {

// A texture field holds a name: a picture assets/textures/NAME.png, or else a sprite of the main
// atlas of that name. null clears it.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static bool Read(const Value& v, std::shared_ptr<Texture>& out, FieldReader& in);
    static Value Write(const std::shared_ptr<Texture>& value);
};

// A material field holds the name of a registered material, or an object that defines one:
// {"name": "Wall", "color": [r, g, b, a], "texture": "brick", "transparent": false, "lit": true}.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const Value& v, std::shared_ptr<Material>& out, FieldReader& in);
    static Value Write(const std::shared_ptr<Material>& value);
};

}  // namespace cb
