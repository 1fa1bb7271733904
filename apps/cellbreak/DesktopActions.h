// DesktopActions: the desktop's keys and clicks turned into the game's own actions, in every scene.
// The window maps keys to the named buttons (docs/controls.md); this is the one place where those
// buttons press what the on-screen buttons press.
#pragma once

#include "platform/engine/EngineSystem.h"

namespace cb::client {

// What the current scene offers to the keys.
struct SceneActions {
    bool round = false;   // the prison round: fire clicks and sprint through the round screen
    bool battle = false;  // a free-run battle: the soldier's fire press
    bool chat = false;    // a chat panel the panel director can show
};
SceneActions ActionsOfCurrentScene();

// Reads this frame's named buttons ("Fire1", "Sprint", "Submit", "Cancel") and the left button in
// the 3D view, and acts on them; the round screen takes "Fire1" and "Use" its own way. While a text
// field takes the typing, only Escape acts (and the window gives no buttons for letters).
void ApplyDesktopActions();

// Runs right after the window has polled its events, before any behaviour reads the flags.
class DesktopActionsSystem : public EngineSystem {
  public:
    int order() const override { return -90; }
    void OnFrameStart() override { ApplyDesktopActions(); }
};

}  // namespace cb::client
