// GameSettings: the player's settings (look sensitivity, picture quality, music and sound, relay
// addresses) as stored values, and how each one takes effect in the running game.
#pragma once

#include <string>

#include "platform/engine/EngineSystem.h"

namespace cb::client {

// Stored keys this program adds beside the game's own ("Sensitivity", "GameQualityLevel",
// "LocalMultiplayerNickName"); the relay addresses live under kRelayAddressKey (RelayChoice.h).
inline constexpr const char* kMusicOnKey = "MusicOn";  // int 1/0, default 1: the looping ambience
inline constexpr const char* kSoundOnKey = "SoundOn";  // int 1/0, default 1: every other sound

// Quality levels as stored: 0 plain colours, no shadows; 1 low (textures, near shadows); 2 medium;
// 3 high. The first run stores 1.
inline constexpr int kQualityHighest = 3;

struct LookSensitivity {
    // The swipe look's own scale: a slider value 0..1 is 1..7 (Sliderotate::OnSliderChange).
    static float FromSlider(float value) { return value * 6.0f + 1.0f; }
    static float ToSlider(float sensitivity);
};

// Applies the stored quality to the renderer's settings.
void ApplyQuality(int level);
// Applies the stored music and sound switches to the sources of the current world.
void ApplyAudioSwitches();
// The stored look sensitivity, given to every live swipe look.
void ApplySensitivity(float sensitivity);

// Gives every newly loaded scene the stored sound switches.
class StoredSettingsSystem : public EngineSystem {
  public:
    void OnSceneLoaded(const std::string&) override { ApplyAudioSwitches(); }
};

}  // namespace cb::client
