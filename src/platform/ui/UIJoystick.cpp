// UIJoystick: axes from the holding finger (or the input axes), and the thumb that follows it.
#include "platform/ui/UIJoystick.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"

namespace cb {

// Turns the finger holding the stick, or else the input axes, into a direction no longer than
// about 1, and moves the thumb with the finger. OnPress records which finger took hold; its
// position is then read from the touch list whenever it is needed. The finger is forgotten on its
// release, on disabling, or when LateUpdate no longer finds it held.
void UIJoystick::Awake() {
    UICollider::Ensure(gameObject);
}

void UIJoystick::OnPress(bool pressed) {
    if (!enabled()) return;
    const UITouch* touch = UICamera::currentTouch();
    // Only the holding finger can release the stick, so lifting another leaves it held; a later
    // press by another finger takes it over.
    if (pressed && touch)
        finger_ = touch->fingerId;
    else if (!pressed && touch && touch->fingerId == finger_)
        finger_ = -1;
}

void UIJoystick::OnDisable() {
    finger_ = -1;
}

Vector2 UIJoystick::FingerOffset() const {
    if (finger_ < 0) return {};
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != finger_ || t.phase == TouchPhase::Canceled) continue;
        const Vector3 local = UICamera::ScreenToLocal(*gameObject, t.position);
        Vector2 offset{local.x, local.y};
        const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // Limits the offset to a circle and keeps its direction: with radius 50, (60, 80) has
        // length 100 and becomes (30, 40).
        if (length > radius && length > 0.0f) offset = offset * (radius / length);
        return offset;
    }
    return {};
}

Vector2 UIJoystick::position() const {
    Vector2 v;
    // A holding finger overrides the input axes even while it rests at the centre.
    if (finger_ >= 0 && radius > 0.0f) {
        v = FingerOffset() / radius;
    } else if (useKeyboardAxes) {
        v = {Mathf::Clamp(Input::GetAxis(horizontalAxis), -1.0f, 1.0f),
             Mathf::Clamp(Input::GetAxis(verticalAxis), -1.0f, 1.0f)};
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        // Keeps diagonals from being stronger than straight input: (1, 1) becomes about (0.71,
        // 0.71).
        if (length > 1.0f) v = v / length;
    }
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Values beyond the dead zone are not rescaled, so with 0.2 the output jumps from 0 to a
    // length of 0.2.
    if (length < deadZone) return {};
    return v;
}

void UIJoystick::LateUpdate() {
    // A finger that ended this frame stays listed once; it lets go of the stick here.
    if (finger_ >= 0) {
        bool present = false;
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger_ && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                present = true;
        if (!present) finger_ = -1;
    }
    if (GameObject* t = thumb.get()) {
        // Read after the check above, so the thumb returns to the centre in the same frame the
        // finger lets go. Axis input does not move it.
        const Vector2 offset = FingerOffset();
        const Vector3 p = t->transform->localPosition();
        t->transform->SetLocalPosition({offset.x, offset.y, p.z});
    }
}

void UIJoystick::Register() {
    RegisterComponent<UIJoystick>("UIJoystick")
        .Field("radius", &UIJoystick::radius)
        .Field("deadZone", &UIJoystick::deadZone)
        .Field("thumb", &UIJoystick::thumb)
        .Field("useKeyboardAxes", &UIJoystick::useKeyboardAxes)
        .Field("horizontalAxis", &UIJoystick::horizontalAxis)
        .Field("verticalAxis", &UIJoystick::verticalAxis);
}

}  // namespace cb
