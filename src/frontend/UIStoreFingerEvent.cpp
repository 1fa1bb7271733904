// The store preview's finger turn.
#include "frontend/UIStoreFingerEvent.h"

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/FingerGestures.h"

void UIStoreFingerEvent::OnEnable() {
    cb::FingerGestures::Install();
    cb::FingerGestures::OnFingerDragBegin.Subscribe(this, &UIStoreFingerEvent::OnDragBegin);
    cb::FingerGestures::OnFingerDragMove.Subscribe(this, &UIStoreFingerEvent::OnDragMove);
}

void UIStoreFingerEvent::OnDisable() {
    cb::FingerGestures::OnFingerDragBegin.UnsubscribeAll(this);
    cb::FingerGestures::OnFingerDragMove.UnsubscribeAll(this);
}

void UIStoreFingerEvent::OnDragBegin(int /*finger*/, cb::Vector2 position, cb::Vector2 /*start*/) {
    prePos = position;
}

void UIStoreFingerEvent::OnDragMove(int /*finger*/, cb::Vector2 position, cb::Vector2 /*delta*/) {
    // A turn about the vertical axis, applied on top of the model's own pitch and roll.
    const float yaw = (position.x - prePos.x) * kDegreesPerPixel;
    transform->SetLocalRotation(cb::Quaternion::Euler({0.0f, yaw, 0.0f}) * transform->localRotation());
    prePos = position;
}

void UIStoreFingerEvent::Register() {
    cb::RegisterComponent<UIStoreFingerEvent>("UIStoreFingerEvent");
}
