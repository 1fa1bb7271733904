// UIImageButton: state sprites and click notification.
#include "platform/ui/UIImageButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UISprite.h"

namespace cb {

// Shows a button's normal, pressed or disabled state by changing a sprite's name, and raises
// onClick for clicks while enabled. Whether the button is enabled is read from the object's
// collider, not stored here; UpdateImage combines that with pressed_ and also runs every frame. An
// assigned target is kept, otherwise the object's own sprite is preferred to one in its children.
void UIImageButton::FindTarget() {
    if (target) return;
    target = GetComponent<UISprite>();
    if (!target) target = GetComponentInChildren<UISprite>(true);
}

void UIImageButton::Awake() {
    UICollider::Ensure(gameObject);
    FindTarget();
    // Without a configured name, the sprite's present one becomes the normal state, so there is
    // something to return to.
    if (normalSprite.empty() && target) normalSprite = target->spriteName();
}

void UIImageButton::OnEnable() {
    UpdateImage();
}

bool UIImageButton::isEnabled() const {
    auto* collider = GetComponent<UICollider>();
    return collider && collider->enabled();
}

void UIImageButton::SetIsEnabled(bool on) {
    if (auto* collider = GetComponent<UICollider>()) collider->SetEnabled(on);
    // Forgets the press, so that the button does not come back looking pressed when enabled again.
    if (!on) pressed_ = false;
    UpdateImage();
}

void UIImageButton::UpdateImage() {
    FindTarget();
    if (!target) return;
    // A missing disabled or pressed name falls back to the normal one; if that is empty too, the
    // sprite stays as it is.
    const std::string& name = !isEnabled() ? (disabledSprite.empty() ? normalSprite : disabledSprite)
                              : (pressed_ && !pressedSprite.empty()) ? pressedSprite
                                                                     : normalSprite;
    if (!name.empty()) target->SetSpriteName(name);
}

// Game code changes normalSprite directly; the shown sprite follows within the frame.
void UIImageButton::Update() {
    UpdateImage();
}

void UIImageButton::OnPress(bool isPressed) {
    if (!enabled()) return;
    pressed_ = isPressed && isEnabled();
    UpdateImage();
}

void UIImageButton::OnClick() {
    if (enabled() && isEnabled()) onClick.Raise();
}

void UIImageButton::Register() {
    RegisterComponent<UIImageButton>("UIImageButton")
        .Field("target", &UIImageButton::target)
        .Field("normalSprite", &UIImageButton::normalSprite)
        .Field("pressedSprite", &UIImageButton::pressedSprite)
        .Field("disabledSprite", &UIImageButton::disabledSprite);
}

}  // namespace cb
