// UITexture: pictures by name, looked up in the atlas first and in assets/textures next.
#include "platform/ui/UITexture.h"

#include <map>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace cb {
namespace {
// Pictures loaded from files, shared by name; a failed name is remembered as null.
std::shared_ptr<Texture> LoadPicture(const std::string& name) {
    // Static, so a loaded picture stays in memory until the program ends, even when no widget uses
    // it.
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Texture> texture;
    // Only a name that passes this test becomes part of a file path.
    if (Assets::IsPlainName(name)) {
        std::string error;
        texture = Texture::Load((Assets::root() / "textures" / (name + ".png")).string(), &error);
        if (!texture) Log::Info("UITexture: no picture \"" + name + "\" (" + error + ")");
    } else {
        Log::Info("UITexture: \"" + name + "\" is not a picture name");
    }
    // Failures are stored too, so a missing picture is logged once and a file added later under
    // that name is not picked up.
    cache.emplace(name, texture);
    return texture;
}
}  // namespace

void UITexture::SetMainTexture(std::string name) {
    // The same name still goes through while a texture is held, so that Draw looks in the atlas
    // again.
    if (name == textureName_ && !texture_) return;
    textureName_ = std::move(name);
    texture_.reset();
    resolved_ = false;
    MarkAsChanged();
}

void UITexture::SetMainTexture(std::shared_ptr<Texture> texture) {
    textureName_ = texture ? texture->name() : std::string();
    texture_ = std::move(texture);
    // The texture was given directly, so Draw must not look for a file, even when it is null.
    resolved_ = true;
    MarkAsChanged();
}

void UITexture::Draw(DrawList2D& list, const Rect& screenRect, float finalAlpha, float) {
    if (textureName_.empty() && !texture_) return;
    // finalAlpha replaces color.a instead of multiplying it, as UIWidget::finalAlpha already
    // includes it.
    const Color tint{color.r, color.g, color.b, finalAlpha};
    if (!texture_) {
        const auto& atlas = SpriteAtlas::Main();
        if (const Sprite* s = atlas ? atlas->Find(textureName_) : nullptr) {
            Sprite whole = *s;
            whole.borderLeft = whole.borderTop = whole.borderRight = whole.borderBottom = 0.0f;
            // Maps uvRect from the whole picture into the sprite's part of the atlas: with uv.x =
            // 0.5, uv.width = 0.25 and a uvRect x and width of 0.5, the result starts at 0.625 and
            // is 0.125 wide.
            whole.uv = {s->uv.x + uvRect.x * s->uv.width, s->uv.y + uvRect.y * s->uv.height,
                        uvRect.width * s->uv.width, uvRect.height * s->uv.height};
            list.DrawSprite(screenRect, whole, tint);
            return;
        }
        // One file attempt per name; after a failure later draws still ask the atlas but skip the
        // file.
        if (!resolved_) {
            texture_ = LoadPicture(textureName_);
            resolved_ = true;
        }
        if (!texture_) return;
    }
    list.DrawTexture(screenRect, *texture_, tint, uvRect);
}

void UITexture::Register() {
    auto b = RegisterComponent<UITexture>("UITexture");
    // The field binds to the name itself and not to SetMainTexture; the picture is found when Draw
    // runs.
    AddWidgetFields<UITexture>(b)
        .Field("mainTexture", &UITexture::textureName_)
        .Field("uvRect", &UITexture::uvRect);
}

}  // namespace cb
