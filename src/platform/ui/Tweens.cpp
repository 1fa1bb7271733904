// Tweens: the alpha, position and scale tweens and their Begin shortcuts.
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace cb {
namespace {
// Fades a panel or widget, or moves or scales a transform, from one value to another. Each Begin
// reuses the tween already on the object or adds one, takes the current value as the start and the
// argument as the end, and then calls Restart; OnUpdate later turns the eased factor into a value
// and writes it. As a second Begin changes the same component, it carries on from wherever the
// first had got to.
template <class T>
T* GetOrAdd(GameObject* object) {
    if (auto* t = object->GetComponent<T>()) return t;
    return object->AddComponent<T>();
}
}  // namespace

// A panel takes precedence over a widget on the same object, in the same order as in SetValue.
// With neither, the answer is 1, so Begin starts from full alpha.
float TweenAlpha::value() const {
    if (auto* p = GetComponent<UIPanel>()) return p->alpha;
    if (auto* w = GetComponent<UIWidget>()) return w->alpha();
    return 1.0f;
}

void TweenAlpha::SetValue(float a) {
    if (auto* p = GetComponent<UIPanel>()) {
        p->alpha = a;
    } else if (auto* w = GetComponent<UIWidget>()) {
        w->SetAlpha(a);
        w->MarkAsChanged();
    }
}

// From 0.2 to 1.0 an eased factor of 0.5 gives 0.6. The factor is not clamped here, so one above 1
// asks for an alpha beyond `to`.
void TweenAlpha::OnUpdate(float eased, bool) {
    SetValue(from + (to - from) * eased);
}

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha) {
    if (!object) return nullptr;
    TweenAlpha* tween = GetOrAdd<TweenAlpha>(object);
    tween->from = tween->value();
    tween->to = alpha;
    Restart(*tween, duration);
    return tween;
}

// The unclamped lerp lets an easing curve that leaves 0 to 1 overshoot the end point and come
// back.
void TweenPosition::OnUpdate(float eased, bool) {
    transform->SetLocalPosition(Vector3::LerpUnclamped(from, to, eased));
}

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, Vector3 localPosition,
                                    UITweenMethod m) {
    if (!object) return nullptr;
    TweenPosition* tween = GetOrAdd<TweenPosition>(object);
    tween->from = object->transform->localPosition();
    tween->to = localPosition;
    tween->method = m;
    Restart(*tween, duration);
    return tween;
}

void TweenScale::OnUpdate(float eased, bool) {
    transform->SetLocalScale(Vector3::LerpUnclamped(from, to, eased));
}

TweenScale* TweenScale::Begin(GameObject* object, float duration, Vector3 localScale, UITweenMethod m) {
    if (!object) return nullptr;
    TweenScale* tween = GetOrAdd<TweenScale>(object);
    tween->from = object->transform->localScale();
    tween->to = localScale;
    tween->method = m;
    Restart(*tween, duration);
    return tween;
}

void TweenAlpha::Register() {
    auto b = RegisterComponent<TweenAlpha>("TweenAlpha");
    AddTweenFields<TweenAlpha>(b).Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
}
void TweenPosition::Register() {
    auto b = RegisterComponent<TweenPosition>("TweenPosition");
    AddTweenFields<TweenPosition>(b).Field("from", &TweenPosition::from).Field("to", &TweenPosition::to);
}
void TweenScale::Register() {
    auto b = RegisterComponent<TweenScale>("TweenScale");
    AddTweenFields<TweenScale>(b).Field("from", &TweenScale::from).Field("to", &TweenScale::to);
}

}  // namespace cb
