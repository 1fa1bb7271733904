// AudioSystem: the audio clock advances with the world's unscaled frame time.
#include "AudioSystem.h"

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Time.h"

namespace cb {

void AudioSystem::OnFrameEnd() {
    Audio::backend().Advance(Time::unscaledDeltaTime());
}

}  // namespace cb
