// Plays the ambient sources by frame number; the water source ("shuipao") is held but stays silent.
#include "round/ZTAudioManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

// Looks up each source once among the children, then starts them by frame count, so the gaps
// follow the frame rate: 300 frames last 5 s at 60 frames per second. A missing source is logged
// and skipped.
void ZTAudioManager::Start() {
    for (std::size_t i = 0; i < kSourceNames.size(); ++i) {
        cb::Transform* child = transform->Find(kSourceNames[i]);
        sources[i] = child ? child->gameObject->GetComponent<cb::AudioSource>() : nullptr;
        if (!sources[i]) cb::Log::Warning(std::string("ambient source missing: ") + kSourceNames[i]);
    }
}

void ZTAudioManager::Play(int index) {
    if (sources[index]) sources[index]->Play();
}

void ZTAudioManager::Update() {
    const int frame = cb::Time::frameCount();
    // The periods can coincide: frame 6000 starts this group and source 3 together.
    if (frame % 2000 == 0) {
        Play(0);
        Play(1);
        Play(6);
        Play(7);
    }
    if (frame % 300 == 0) Play(3);
    if (frame % 2500 == 0) Play(4);
    if (frame % 2300 == 0) Play(5);
}
