// Audio: the process-wide backend, silent unless a device was opened.
#include "AudioLog.h"
#include "MixerAudioBackend.h"
#include "platform/audio/AudioBackend.h"

namespace cb {
namespace {
// Keeps one backend for the whole process, silent at first and replaced as a whole. A replacement
// destroys the old backend, so a reference taken from Audio::backend() must not be kept across a
// switch.
std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& Audio::backend() {
    return *current();
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects the silent backend, so backend() can dereference without a check.
    current() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

bool Audio::UseMixer(std::string* error) {
    std::string why;
    auto mixer = MixerAudioBackend::Open(&why);
    if (!mixer) {
        audio_detail::LogLine("Audio: no sound device (" + why + "), playing silently");
        if (error) *error = why;
        return false;
    }
    current() = std::move(mixer);
    return true;
}

void Audio::Reset() {
    current() = std::make_unique<SilentAudioBackend>();
}

}  // namespace cb
