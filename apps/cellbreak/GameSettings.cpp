// GameSettings: the stored settings turned into renderer, sound and look settings.
#include "GameSettings.h"

#include <algorithm>

#include "controls/Sliderotate.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"

namespace cb::client {

float LookSensitivity::ToSlider(float sensitivity) {
    return std::clamp((sensitivity - 1.0f) / 6.0f, 0.0f, 1.0f);
}

void ApplyQuality(int level) {
    RenderSettings& s = RenderSettings::current();
    level = std::clamp(level, 0, kQualityHighest);
    s.surfaces = level >= 1;
    s.shadows = level >= 1;
    static constexpr float kShadowDistance[] = {0.0f, 15.0f, 25.0f, 40.0f};
    s.shadowDistance = kShadowDistance[level];
}

void ApplyAudioSwitches() {
    const bool music = Prefs::GetInt(kMusicOnKey, 1) != 0, sound = Prefs::GetInt(kSoundOnKey, 1) != 0;
    // Looping sources are the map's ambience and its music; the rest are the game's sounds.
    for (AudioSource* source : World::Current().FindObjectsOfType<AudioSource>())
        source->mute = source->loop ? !music : !sound;
}

void ApplySensitivity(float sensitivity) {
    Prefs::SetFloat("Sensitivity", sensitivity);
    for (Sliderotate* look : World::Current().FindObjectsOfType<Sliderotate>()) {
        look->sensitivityX = sensitivity;
        look->sensitivityY = sensitivity;
    }
}

}  // namespace cb::client
