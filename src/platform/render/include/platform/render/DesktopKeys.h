// DesktopKeys: the named buttons the desktop's keys stand for (docs/controls.md), shared by the
// window and by anything else that presses keys on its behalf (the client's scripts).
#pragma once

#include "platform/engine/Input.h"

namespace cb {

// "Jump", "Fire1", "Use", "Crouch", "Sprint", "Reload", "SwitchWeapon", "Submit", "Cancel", or null
// for a key that is no button.
const char* DesktopButtonOf(KeyCode key);

}  // namespace cb
