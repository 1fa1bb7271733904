// UIRoot: the top of a widget interface: a virtual resolution that scales to the screen.
#pragma once

#include "platform/engine/Behaviour.h"

namespace cb {

// Widgets below a root are laid out in virtual units. The root scales itself by 2 / activeHeight,
// so the screen's height spans world y -1..1 whatever the screen, and `manualHeight` virtual units
// fill it. With `fitWidth`, a screen narrower than manualWidth : manualHeight grows the virtual
// height so that manualWidth units still fit across.
class UIRoot : public Behaviour {
  public:
    int manualHeight = 720;
    int manualWidth = 1280;
    bool fitWidth = true;

    // Virtual units that span the screen's height now.
    float activeHeight() const;
    // Screen pixels per virtual unit.
    float pixelsPerUnit() const;
    // Sets the root's scale from the screen size; the event system calls it each frame.
    void UpdateScale();

    ~UIRoot() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register();
};

}  // namespace cb
