// UISprite: atlas sprites drawn by name.
#include "platform/ui/UISprite.h"

#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/SpriteAtlas.h"

namespace cb {
namespace {
// Finds sprites in the main atlas by name at the time of use, so a widget stores only the name and
// holds no pointer into the atlas. Draw picks a filled, stretched or ordinary draw call from the
// type, and the setters mark the widget as changed only on a real change. An empty name yields
// null silently.
const Sprite* Lookup(const std::string& name) {
    if (name.empty()) return nullptr;
    const auto& atlas = SpriteAtlas::Main();
    const Sprite* s = atlas ? atlas->Find(name) : nullptr;
    if (!s) {
        // Shared by all sprites and kept for the whole run: Draw looks the name up each time, and
        // a missing one would otherwise flood the log.
        static std::set<std::string> reported;
        if (reported.insert(name).second) Log::Info("UISprite: the atlas has no sprite \"" + name + "\"");
    }
    return s;
}
}  // namespace

void UISprite::SetSpriteName(std::string name) {
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    MarkAsChanged();
}

void UISprite::SetFillAmount(float amount) {
    // Clamped before comparing, so setting 1.5 on a full sprite changes nothing.
    const float a = Mathf::Clamp01(amount);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    MarkAsChanged();
}

// Asks the atlas directly rather than through Lookup, so checking for a missing sprite logs
// nothing.
bool UISprite::HasSprite() const {
    const auto& atlas = SpriteAtlas::Main();
    return atlas && atlas->Contains(spriteName_);
}

void UISprite::MakePixelPerfect() {
    // An unknown name leaves the current size as it is.
    if (const Sprite* s = Lookup(spriteName_)) {
        width = s->size.x;
        height = s->size.y;
        MarkAsChanged();
    }
}

void UISprite::Draw(DrawList2D& list, const Rect& screenRect, float finalAlpha, float) {
    const Sprite* s = Lookup(spriteName_);
    if (!s) return;
    const Color tint{color.r, color.g, color.b, finalAlpha};
    if (type == UISpriteType::Filled) {
        // Directions other than Vertical and Radial360 fill horizontally.
        const FillMethod method = fillDirection == UIFillDirection::Vertical    ? FillMethod::Vertical
                                  : fillDirection == UIFillDirection::Radial360 ? FillMethod::Radial360
                                                                                : FillMethod::Horizontal;
        list.DrawSpriteFilled(screenRect, *s, tint, method, fillAmount_, invert);
    } else if (type == UISpriteType::Simple && s->sliced()) {
        // Simple ignores the slice borders and stretches the whole image. They are cleared on a
        // copy because the atlas entry is shared with widgets that do slice.
        Sprite whole = *s;
        whole.borderLeft = whole.borderTop = whole.borderRight = whole.borderBottom = 0.0f;
        list.DrawSprite(screenRect, whole, tint);
    } else {
        // Takes Sliced sprites, and Simple ones that have no borders to clear.
        list.DrawSprite(screenRect, *s, tint);
    }
}

void UISprite::Register() {
    RegisterEnum<UISpriteType>({{"Simple", UISpriteType::Simple},
                                {"Sliced", UISpriteType::Sliced},
                                {"Filled", UISpriteType::Filled}});
    RegisterEnum<UIFillDirection>({{"Horizontal", UIFillDirection::Horizontal},
                                   {"Vertical", UIFillDirection::Vertical},
                                   {"Radial360", UIFillDirection::Radial360}});
    auto b = RegisterComponent<UISprite>("UISprite");
    AddWidgetFields<UISprite>(b)
        .Field("spriteName", &UISprite::spriteName_)
        .Field("type", &UISprite::type)
        .Field("fillDirection", &UISprite::fillDirection)
        .Field("fillAmount", &UISprite::fillAmount_)
        .Field("invert", &UISprite::invert);
}

}  // namespace cb
