// UISlider: value from the finger's place along the track.
#include "platform/ui/UISlider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace cb {

// Turns a finger's place on the track into a value from 0 to 1 and shows it through the foreground
// and thumb. OnPress picks the finger, Update follows it until it lifts, and both go through
// ValueAt and SetValue, which snaps, redraws and notifies.
void UISlider::Awake() {
    UICollider::Ensure(gameObject);
    // Must be taken before UpdateVisuals shrinks the foreground, as later sizes are computed from
    // this full one.
    if (foreground) fullSize_ = {foreground->width, foreground->height};
    UpdateVisuals();
}

void UISlider::SetValue(float v) {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
        v = std::round(v * steps) / steps;
    }
    // Compared after snapping, so dragging within one step raises no event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onChange.Raise(v);
    GameObject* receiver = eventReceiver ? eventReceiver.get() : nullptr;
    if (receiver && !functionName.empty())
        receiver->SendMessage(functionName, v, SendMessageOptions::DontRequireReceiver);
}

float UISlider::ValueAt(Vector2 screen) const {
    const UIWidget* track = GetComponent<UIWidget>();
    if (!track) track = foreground.get();
    if (!track) return value_;
    // The touch is converted from the slider's local space to world and then to the track's, since
    // the track may be the foreground on another object.
    const Vector3 local = track->transform->InverseTransformPoint(
        gameObject->transform->TransformPoint(UICamera::ScreenToLocal(*gameObject, screen)));
    const Rect r = track->localRect();
    // A track without length keeps the current value instead of dividing by zero.
    return direction == UISliderDirection::Horizontal
               ? (r.width > 0.0f ? (local.x - r.x) / r.width : value_)
               : (r.height > 0.0f ? (local.y - r.y) / r.height : value_);
}

void UISlider::OnPress(bool pressed) {
    if (!enabled()) return;
    const UITouch* touch = UICamera::currentTouch();
    tracking_ = pressed && touch;
    if (!tracking_) return;
    finger_ = touch->fingerId;
    SetValue(ValueAt(touch->position));
}

void UISlider::Update() {
    if (!tracking_) return;
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != finger_) continue;
        // Set before the phase check, so the place where the finger lifts still counts.
        SetValue(ValueAt(t.position));
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) tracking_ = false;
        return;
    }
    // The finger is no longer listed, so tracking stops and the last value stays.
    tracking_ = false;
}

void UISlider::UpdateVisuals() {
    if (UIWidget* fg = foreground.get()) {
        // A filled sprite keeps its size and changes its fill; other widgets are resized.
        if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite && sprite->type == UISpriteType::Filled) {
            sprite->SetFillAmount(value_);
        } else if (direction == UISliderDirection::Horizontal) {
            fg->width = fullSize_.x * value_;
            fg->MarkAsChanged();
        } else {
            fg->height = fullSize_.y * value_;
            fg->MarkAsChanged();
        }
    }
    if (GameObject* t = thumb.get()) {
        const UIWidget* track = GetComponent<UIWidget>();
        if (!track) return;
        const Rect r = track->localRect();
        // Only the sliding axis changes. The track rectangle is in the slider's local space, so
        // the result fits a thumb parented directly to it.
        Vector3 p = t->transform->localPosition();
        if (direction == UISliderDirection::Horizontal)
            p.x = r.x + r.width * value_;
        else
            p.y = r.y + r.height * value_;
        t->transform->SetLocalPosition(p);
    }
}

void UISlider::Register() {
    RegisterEnum<UISliderDirection>(
        {{"Horizontal", UISliderDirection::Horizontal}, {"Vertical", UISliderDirection::Vertical}});
    RegisterComponent<UISlider>("UISlider")
        .Field("value", &UISlider::value_)
        .Field("foreground", &UISlider::foreground)
        .Field("thumb", &UISlider::thumb)
        .Field("direction", &UISlider::direction)
        .Field("numberOfSteps", &UISlider::numberOfSteps)
        .Field("eventReceiver", &UISlider::eventReceiver)
        .Field("functionName", &UISlider::functionName);
}

}  // namespace cb
