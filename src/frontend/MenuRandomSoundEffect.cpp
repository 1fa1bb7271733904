// Random menu sounds: on every 32nd frame one chance in three, then one of the three clips.
#include "frontend/MenuRandomSoundEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void MenuRandomSoundEffect::Update() {
    if (cb::Time::frameCount() % 32 != 0) return;
    if (cb::Random::Range(1, 4) != 3) return;
    const int pick = cb::Random::Range(1, 4);
    if (static_cast<std::size_t>(pick) > mSoundEffects.size()) return;
    cb::AudioSource* source = GetComponent<cb::AudioSource>();
    if (!source) return;
    source->PlayOneShot(mSoundEffects[static_cast<std::size_t>(pick - 1)]);
    ++played;
}
