// SettingsPanel: the player's settings (name, look sensitivity, picture quality, music, sound, relay
// addresses), read from and written to the stored settings as they are changed.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace cb {
class UIInput;
class UILabel;
}  // namespace cb

namespace cb::client {

// Lives on the root of the template "SettingsPanel" (tools/panelgen); reached from the main menu
// and from the pause menu.
class SettingsPanel : public Behaviour {
  public:
    static SettingsPanel* mInstance;

    // Shows the panel over the current scene; false when it is up already or cannot be loaded.
    static bool Open();
    // Keeps what was typed and hides the panel.
    static void Close();
    static bool IsOpen() { return mInstance != nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetSensitivity(float sliderValue);
    void SetQuality(int level);
    void SetMusic(bool on);
    void SetSound(bool on);
    // Stores the typed name and relay addresses; a relay text that does not parse is refused with
    // the reason shown under its field, and nothing is stored.
    void KeepTypedText();

    static void Register();

  private:
    GameObject* Child(const char* path) const;
    void ShowQuality(int level);
    void ShowSensitivity(float sensitivity);
    UIInput* name_ = nullptr;
    UIInput* relay_ = nullptr;
};

// On the main menu's settings button: a click opens the settings panel.
class OpenSettingsButton : public Behaviour {
  public:
    void OnClick() { SettingsPanel::Open(); }
    static void Register();
};

}  // namespace cb::client
