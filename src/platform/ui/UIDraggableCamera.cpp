// UIDraggableCamera: scrolling with momentum and a spring back inside the list's bounds.
#include "platform/ui/UIDraggableCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

namespace cb {
namespace {
// Scrolls a camera by dragging, lets it glide on after release and eases it back inside the bounds
// of the widgets under rootForBounds. UIDragCamera passes the presses and drags of its object on
// to the UIDraggableCamera it refers to. Drag moves the camera at once and records a velocity,
// which Update uses up after the press ends; while pressed, no bounds apply, so the content can be
// pulled past its edge.
float WorldPerPixel() {
    return 2.0f / static_cast<float>(std::max(1, Screen::height()));
}

// On one axis: the camera centre that shows [lo, hi] in a view `half` wide each side, the start
// of the content at the view's start when the content is smaller than the view.
float ConstrainAxis(float centre, float lo, float hi, float half, bool topFirst) {
    // For content from 0 to 1 and a half-view of 1, topFirst gives centre 0, which puts both tops
    // at 1; otherwise centre 1 puts both starts at 0. Handling this case first also keeps the
    // lower bound of std::clamp below the upper.
    if (hi - lo <= 2.0f * half) return topFirst ? hi - half : lo + half;
    return std::clamp(centre, lo + half, hi - half);
}
}  // namespace

// A new press stops a glide in progress; a release keeps the velocity of the last drag for Update.
void UIDraggableCamera::Press(bool pressed) {
    pressed_ = pressed;
    if (pressed) velocity_ = {};
}

// The camera moves against the finger so that the content follows it. On a screen 1000 pixels
// high, a drag of 50 pixels at scale 1 moves it 0.1 units; a scale of 0 locks that axis.
void UIDraggableCamera::Drag(Vector2 delta) {
    const float k = WorldPerPixel();
    const Vector2 move{-delta.x * k * scale.x, -delta.y * k * scale.y};
    Vector3 p = transform->position();
    p.x += move.x;
    p.y += move.y;
    transform->SetPosition(p);
    // The lower limit avoids a division by zero in a frame with no elapsed time.
    const float dt = std::max(Time::unscaledDeltaTime(), 1e-4f);
    velocity_ = {move.x / dt, move.y / dt};
}

// Without a root, a UICamera on this object or any widget, the current position comes back
// unchanged, as does each axis whose scale is 0.
Vector3 UIDraggableCamera::ConstrainedPosition() const {
    Vector3 p = transform->position();
    GameObject* root = rootForBounds.get();
    auto* cam = GetComponent<UICamera>();
    if (!root || !cam) return p;
    bool any = false;
    Vector3 lo, hi;
    for (UIWidget* w : root->GetComponentsInChildren<UIWidget>()) {
        for (const Vector3& c : w->worldCorners()) {
            lo = any ? Vector3::Min(lo, c) : c;
            hi = any ? Vector3::Max(hi, c) : c;
            any = true;
        }
    }
    if (!any) return p;
    const Rect px = cam->pixelRect();
    const float k = WorldPerPixel();
    if (scale.x != 0.0f) p.x = ConstrainAxis(p.x, lo.x, hi.x, px.width * 0.5f * k, false);
    if (scale.y != 0.0f) p.y = ConstrainAxis(p.y, lo.y, hi.y, px.height * 0.5f * k, true);
    return p;
}

void UIDraggableCamera::ConstrainToBounds(bool immediate) {
    const Vector3 target = ConstrainedPosition();
    if (immediate) {
        transform->SetPosition(target);
        return;
    }
    // The exponential makes the pull independent of frame rate: at strength 10, a tenth of a
    // second closes about 63 percent of the gap, in one frame or in several.
    const float t = 1.0f - std::exp(-springStrength * Time::unscaledDeltaTime());
    transform->SetPosition(Vector3::Lerp(transform->position(), target, t));
}

void UIDraggableCamera::Update() {
    if (pressed_) return;
    const float dt = Time::unscaledDeltaTime();
    if (momentum && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vector3 p = transform->position();
        p.x += velocity_.x * dt;
        p.y += velocity_.y * dt;
        transform->SetPosition(p);
        velocity_ = velocity_ * std::exp(-momentumDamping * dt);
        // The decay alone only approaches zero, so a small remainder is cut off to end the glide.
        if (std::fabs(velocity_.x) + std::fabs(velocity_.y) < 1e-3f) velocity_ = {};
    } else {
        velocity_ = {};
    }
    ConstrainToBounds(false);
}

void UIDragCamera::OnPress(bool pressed) {
    if (enabled() && draggableCamera) draggableCamera->Press(pressed);
}

void UIDragCamera::OnDrag(Vector2 delta) {
    if (enabled() && draggableCamera) draggableCamera->Drag(delta);
}

void UIDraggableCamera::Register() {
    RegisterComponent<UIDraggableCamera>("UIDraggableCamera")
        .Field("rootForBounds", &UIDraggableCamera::rootForBounds)
        .Field("scale", &UIDraggableCamera::scale)
        .Field("momentum", &UIDraggableCamera::momentum);
}

void UIDragCamera::Register() {
    RegisterComponent<UIDragCamera>("UIDragCamera").Field("draggableCamera", &UIDragCamera::draggableCamera);
}

}  // namespace cb
