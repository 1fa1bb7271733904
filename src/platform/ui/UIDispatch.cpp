// UIDispatch: direct calls on UIEventReceiver components, then the message by name.
#include "UIDispatch.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb::ui_detail {
namespace {

template <class F>
void Deliver(GameObject* object, const char* message, const MessageArg& arg, F call) {
    if (!object || !object->alive()) return;
    // Handles, not pointers: a handler may add components, or replace the scene at once and so
    // destroy the object and the receivers still to be called.
    const Ref<GameObject> target(object);
    std::vector<std::pair<Ref<Component>, UIEventReceiver*>> receivers;
    for (auto& c : object->components())
        if (auto* r = dynamic_cast<UIEventReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
    for (auto& [component, receiver] : receivers)
        if (component) call(*receiver);
    if (target) target->SendMessage(message, arg, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void SendPress(GameObject* t, bool pressed) {
    Deliver(t, "OnPress", pressed, [&](UIEventReceiver& r) { r.OnPress(pressed); });
}
void SendClick(GameObject* t) {
    Deliver(t, "OnClick", {}, [](UIEventReceiver& r) { r.OnClick(); });
}
void SendDragStart(GameObject* t) {
    Deliver(t, "OnDragStart", {}, [](UIEventReceiver& r) { r.OnDragStart(); });
}
void SendDrag(GameObject* t, Vector2 delta) {
    Deliver(t, "OnDrag", Vector3{delta.x, delta.y, 0.0f}, [&](UIEventReceiver& r) { r.OnDrag(delta); });
}
void SendDragEnd(GameObject* t) {
    Deliver(t, "OnDragEnd", {}, [](UIEventReceiver& r) { r.OnDragEnd(); });
}
void SendSelect(GameObject* t, bool selected) {
    Deliver(t, "OnSelect", selected, [&](UIEventReceiver& r) { r.OnSelect(selected); });
}
void SendInput(GameObject* t, const std::string& text) {
    Deliver(t, "OnInput", text, [&](UIEventReceiver& r) { r.OnInput(text); });
}

}  // namespace cb::ui_detail
