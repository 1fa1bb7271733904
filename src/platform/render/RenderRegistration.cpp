// RenderRegistration: the renderer's components, enums and field codecs in the engine's registry.
#include <map>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GameMaterials.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFieldCodecs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SurfaceTextures.h"
#include "platform/render/TextMesh.h"

namespace cb {

// Connects the renderer's types to named data. Texture::Find turns a name into a shared texture,
// first from a picture file and then from the sprite atlas, and remembers the answer. The field
// codecs use it to read textures and materials from Values and to write them back in a form that
// Read accepts. RegisterRenderComponents then publishes the enums and component fields under the
// names that data uses for them.
std::shared_ptr<Texture> Texture::Find(std::string_view name) {
    // Misses are stored too, as null, so an unknown name is searched and logged once, and a
    // picture added later is not noticed while the program runs. The std::less<> comparison lets a
    // string_view be looked up without building a string.
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Texture> found;
    // The name becomes part of a path, so a name that is not plain is tried neither as a file nor
    // as a sprite and ends up as a cached null.
    if (Assets::IsPlainName(name)) {
        std::string error;
        auto path = Assets::root() / "textures" / (std::string(name) + ".png");
        found = Load(path.string(), &error);
        if (found) {
            // The texture carries the name it was asked for, so what the codec writes can be
            // resolved by Find again.
            found->name_ = std::string(name);
        } else if (const Sprite* s = SpriteAtlas::Main()->Find(name)) {
            // Reached when no file could be loaded. That is an ordinary case for sprites, so the
            // load error is dropped and the sprite's pixels are copied into a texture of their
            // own.
            const Texture& atlas = *s->texture;
            // The atlas stores the position as a fraction of the picture. Multiplying back may
            // give 6.9999 for pixel 7; adding 0.5 before the cut makes that 7, where a plain cut
            // would give 6.
            int x0 = static_cast<int>(s->uv.x * atlas.width() + 0.5f),
                y0 = static_cast<int>(s->uv.y * atlas.height() + 0.5f);
            int w = static_cast<int>(s->size.x), h = static_cast<int>(s->size.y);
            found = std::make_shared<Texture>(std::string(name), w, h);
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    std::uint32_t p = atlas.PixelAt(x0 + x, y0 + y);
                    std::uint8_t* d = &rows[(static_cast<std::size_t>(y) * w + x) * 4];
                    // PixelAt packs red into the highest byte and alpha into the lowest, so
                    // 0x11223344 becomes the bytes 0x11, 0x22, 0x33, 0x44 whatever the machine's
                    // byte order.
                    d[0] = p >> 24, d[1] = (p >> 16) & 255, d[2] = (p >> 8) & 255, d[3] = p & 255;
                }
            found->Blit(0, 0, w, h, rows.data());
        }
    }
    if (!found) Log::Info("no texture named " + std::string(name));
    cache.emplace(std::string(name), found);
    return found;
}

// Null is a valid value and clears the field. On failure the error goes to the reader and out
// keeps what it held.
bool FieldCodec<std::shared_ptr<Texture>>::Read(const Value& v, std::shared_ptr<Texture>& out,
                                                FieldReader& in) {
    if (v.isNull()) {
        out = nullptr;
        return true;
    }
    if (!v.isString()) {
        in.Error("expected a texture name");
        return false;
    }
    auto texture = Texture::Find(v.asString());
    if (!texture) {
        in.Error("no texture named \"" + v.asString() + "\"");
        return false;
    }
    out = std::move(texture);
    return true;
}

// A missing texture is written as a null Value, which Read turns back into a null pointer.
Value FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& value) {
    return value ? Value(value->name()) : Value();
}

// Accepts null, the name of a known material, or an object describing a new one. The object is
// read into a separate material, so a failure halfway leaves out untouched.
bool FieldCodec<std::shared_ptr<Material>>::Read(const Value& v, std::shared_ptr<Material>& out,
                                                 FieldReader& in) {
    if (v.isNull()) {
        out = nullptr;
        return true;
    }
    if (v.isString()) {
        auto m = Material::Find(v.asString());
        if (!m) {
            in.Error("no material named \"" + v.asString() + "\"");
            return false;
        }
        out = std::move(m);
        return true;
    }
    if (!v.isObject()) {
        in.Error("expected a material name or object");
        return false;
    }
    // Keys that are absent keep the defaults of a new Material, so an object may list just what
    // differs.
    auto m = std::make_shared<Material>();
    if (const Value* name = v.Find("name")) m->name = name->asString();
    if (const Value* color = v.Find("color"); color && !FieldCodec<Color>::Read(*color, m->color, in))
        return false;
    // A null texture passes here, since the texture codec accepts it; an unknown name makes the
    // whole material fail.
    if (const Value* tex = v.Find("texture");
        tex && !FieldCodec<std::shared_ptr<Texture>>::Read(*tex, m->mainTexture, in))
        return false;
    if (const Value* t = v.Find("transparent"))
        m->renderMode = t->asBool() ? RenderMode::Transparent : RenderMode::Opaque;
    if (const Value* lit = v.Find("lit")) m->lit = lit->asBool(true);
    if (const Value* scale = v.Find("textureScale");
        scale && !FieldCodec<Vector2>::Read(*scale, m->mainTextureScale, in))
        return false;
    if (const Value* surface = v.Find("surface")) {
        m->surface = surface->asString();
        // LayerOf gives -1 for an unknown name. If the surface list could not be loaded, the
        // shared set is empty and any surface name is refused.
        if (SurfaceTextures::Shared()->LayerOf(m->surface) < 0) {
            in.Error("no surface named \"" + m->surface + "\"");
            return false;
        }
    }
    if (const Value* tiling = v.Find("tiling")) m->surfaceTiling = static_cast<float>(tiling->asNumber(0.5));
    out = std::move(m);
    return true;
}

Value FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value) {
    if (!value) return Value();
    // Compares the object itself, not just its name. A material that merely has the same name as a
    // known one is written out in full, so its own values are not replaced by the known material's
    // when read back.
    if (Material::Find(value->name) == value) return Value(value->name);
    Value obj = Value::MakeObject();
    obj.Set("name", Value(value->name));
    obj.Set("color", FieldCodec<Color>::Write(value->color));
    obj.Set("texture", FieldCodec<std::shared_ptr<Texture>>::Write(value->mainTexture));
    obj.Set("transparent", Value(value->renderMode == RenderMode::Transparent));
    obj.Set("lit", Value(value->lit));
    // An empty name is left out, because Read would look it up and refuse it. The tiling belongs
    // to the surface and goes with it.
    if (!value->surface.empty()) {
        obj.Set("surface", Value(value->surface));
        obj.Set("tiling", Value(static_cast<double>(value->surfaceTiling)));
    }
    return obj;
}

// The strings are what data refers to, so a C++ member can be renamed freely while its string must
// stay in step with the data.
void RegisterRenderComponents() {
    RegisterGameMaterials();
    RegisterEnum<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                    {"SolidColor", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});
    // The type of MeshRenderer's mesh field, which lets data pick a shape by a name such as
    // "Capsule". A new shape needs an entry here to be selectable that way.
    RegisterEnum<PrimitiveType>({{"Box", PrimitiveType::Box},
                                 {"Sphere", PrimitiveType::Sphere},
                                 {"Capsule", PrimitiveType::Capsule},
                                 {"Cylinder", PrimitiveType::Cylinder},
                                 {"Plane", PrimitiveType::Plane},
                                 {"Quad", PrimitiveType::Quad}});
    RegisterEnum<TextAlignment>(
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    RegisterComponent<Camera>("Camera")
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
    RegisterComponent<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
    // The material field goes through the codec above, so data can give a name, an object or null.
    RegisterComponent<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material);
    RegisterComponent<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("bold", &TextMesh::bold)
        .Field("alignment", &TextMesh::alignment)
        .Field("faceCamera", &TextMesh::faceCamera)
        .Field("alwaysOnTop", &TextMesh::alwaysOnTop);
}

}  // namespace cb
