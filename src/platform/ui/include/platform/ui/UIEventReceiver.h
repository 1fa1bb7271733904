// UIEventReceiver: the notifications the event system delivers to the components of a widget object.
#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace cb {

class GameObject;

// A component that implements this interface is called directly by the event system. Delivery
// reaches every such component of the object, enabled or not (as with messages), so a component
// that must ignore events while disabled checks enabled() itself. The same notifications also go
// out as messages by name ("OnClick", "OnPress", ...; never requiring a receiver) for components
// that registered a method under that name instead; a component should use one way, not both.
class UIEventReceiver {
  public:
    virtual ~UIEventReceiver() = default;
    // A finger went down on (true) or lifted from (false) the object it first touched.
    virtual void OnPress(bool /*pressed*/) {}
    // The finger lifted over the object it went down on, without having dragged.
    virtual void OnClick() {}
    // The finger moved beyond the drag threshold, then every move: the change in screen pixels.
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 /*deltaPixels*/) {}
    virtual void OnDragEnd() {}
    // The object became (true) or stopped being (false) the selected object.
    virtual void OnSelect(bool /*selected*/) {}
    // Typed text for the selected object: UTF-8 characters, "\b" for backspace, "\n" for return.
    virtual void OnInput(const std::string& /*text*/) {}
};

}  // namespace cb
