// SilentAudioBackend: voices are clocks that run while not paused and end at their clip's length.
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace cb {

VoiceId SilentAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // A null clip gets 0, the id no voice uses, and takes no number from next_, so lastStarted()
    // still names the voice before it.
    if (!clip) return 0;
    const VoiceId id = next_++;
    voices_.emplace(id, Voice{clip->length(), 0.0f, volume, loop});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}
void SilentAudioBackend::StopAll() {
    voices_.clear();
}
bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return voices_.count(voice) != 0;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}
void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}
float SilentAudioBackend::Time(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.time;
}
float SilentAudioBackend::Volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void SilentAudioBackend::Advance(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    // The loop steps the iterator itself because a voice may be erased on the way; erase hands
    // back the next valid position.
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.time += seconds;
        if (v.time < v.length) {
            ++it;
        } else if (v.loop && v.length > 0.0f) {
            // The overshoot carries into the next round, which keeps a loop in step: at time 1.5
            // of a 2 second clip, a step of 1 gives 2.5 and wraps to 0.5.
            v.time = std::fmod(v.time, v.length);
            ++it;
        } else {
            // Voices that do not loop end here, and so do looping ones of length 0, for which fmod
            // would yield NaN.
            it = voices_.erase(it);
        }
    }
}

}  // namespace cb
