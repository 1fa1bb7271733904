// PauseMenu: the menu Escape brings up over a scene (resume, settings, leave the round, quit), and
// the pause of the play behind it.
#pragma once

#include "platform/engine/Behaviour.h"

namespace cb::client {

// Lives on the root of the template "PauseMenu" (tools/panelgen), instantiated by Open.
class PauseMenu : public Behaviour {
  public:
    static PauseMenu* mInstance;

    // Pauses the play and shows the menu; false when it is already up or the template is missing.
    static bool Open();
    // Hides the menu (and the settings opened from it) and resumes the play.
    static void Close();
    static bool IsOpen() { return mInstance != nullptr; }
    // The scene a player leaving a round goes to; empty while the game has no such scene.
    static const char* LeaveScene();

    void Awake() override;
    void Start() override;
    // Hides what the GUI pass would draw over the menu, bots spawned meanwhile included.
    void LateUpdate() override;
    void OnDestroy() override;

    void Resume();
    void OpenSettings();
    void LeaveRound();
    void QuitGame();

    static void Register();
};

// The play's own pause and resume: the round and the bot battle listen to these.
void PausePlay();
void ResumePlay();

}  // namespace cb::client
