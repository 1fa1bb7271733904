// UIEventListener: the widget notifications of one object as events, for code that wires
// handlers instead of writing a component.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {

class UIEventListener : public Behaviour, public UIEventReceiver {
  public:
    Event<> onClick;
    Event<bool> onPress;
    Event<> onDragStart;
    Event<Vector2> onDrag;
    Event<> onDragEnd;
    Event<bool> onSelect;
    Event<const std::string&> onInput;

    // The listener of an object, added when it has none.
    static UIEventListener* Get(GameObject* object);

    void OnClick() override { onClick.Raise(); }
    void OnPress(bool pressed) override { onPress.Raise(pressed); }
    void OnDragStart() override { onDragStart.Raise(); }
    void OnDrag(Vector2 delta) override { onDrag.Raise(delta); }
    void OnDragEnd() override { onDragEnd.Raise(); }
    void OnSelect(bool selected) override { onSelect.Raise(selected); }
    void OnInput(const std::string& text) override { onInput.Raise(text); }
};

}  // namespace cb
