// AudioSource: one main voice and any number of one-shots on the process's audio backend.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "AudioSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace cb {

// Plays one restartable main voice and overlapping one-shots on whichever backend is current. The
// settings are plain fields that may be written directly: LateUpdate compares them with the last
// applied values and sends only changes, while the setters send at once. A voice id of 0 stands
// for no voice. The listener's volume and pause are shared by the whole process and sent again
// whenever a listener is enabled.
AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::OnEnable() {
    // The system passes frame time to the backend, which needs it to advance voice times, so it
    // must exist before anything plays.
    gameObject->world().GetOrAddSystem<AudioSystem>();
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(std::string name) {
    // Setting the same name again leaves the sound running; a different one ends the main voice
    // and the one-shots.
    if (name == clip) return;
    Stop();
    clip = std::move(name);
    loaded_.reset();
}

void AudioSource::ApplySettings() {
    AudioBackend& b = Audio::backend();
    if (volume != appliedVolume_ || mute != appliedMute_) {
        b.SetVolume(voice_, EffectiveVolume());
        // Each one-shot keeps its own scale beside its id, so a later volume or mute change
        // reaches it without losing that scale.
        for (auto& [id, scale] : oneShots_) b.SetVolume(id, EffectiveVolume(scale));
    }
    if (loop != appliedLoop_) b.SetLoop(voice_, loop);
    appliedVolume_ = volume;
    appliedMute_ = mute;
    appliedLoop_ = loop;
}

void AudioSource::LateUpdate() {
    ApplySettings();
}

void AudioSource::SetVolume(float v) {
    volume = Mathf::Clamp01(v);
    ApplySettings();
}

void AudioSource::SetMute(bool on) {
    mute = on;
    ApplySettings();
}

void AudioSource::SetLoop(bool on) {
    loop = on;
    ApplySettings();
}

void AudioSource::Play() {
    AudioBackend& b = Audio::backend();
    // Play restarts from the beginning rather than resuming; one-shots already running go on.
    b.Stop(voice_);
    voice_ = 0;
    if (clip.empty()) return;
    // The clip field can change without SetClip, so the held clip is reused only if its name still
    // matches. A failed load leaves voice_ at 0.
    if (!loaded_ || loaded_->name() != clip) loaded_ = AudioClips::Get(clip);
    if (loaded_) voice_ = b.Start(loaded_, EffectiveVolume(), loop);
    // Start already received these values; recording them keeps the next ApplySettings from
    // sending them again.
    appliedVolume_ = volume;
    appliedMute_ = mute;
    appliedLoop_ = loop;
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    auto shot = AudioClips::Get(clipName);
    if (!shot) return;
    AudioBackend& b = Audio::backend();
    // Finished one-shots are dropped here, or the list would grow with every shot until Stop.
    std::erase_if(oneShots_, [&](const auto& v) { return !b.IsPlaying(v.first); });
    if (const VoiceId id = b.Start(shot, EffectiveVolume(volumeScale), false))
        oneShots_.emplace_back(id, volumeScale);
}

void AudioSource::Stop() {
    AudioBackend& b = Audio::backend();
    b.Stop(voice_);
    voice_ = 0;
    for (auto& [id, scale] : oneShots_) b.Stop(id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioBackend& b = Audio::backend();
    if (b.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const auto& v) { return b.IsPlaying(v.first); });
}

float AudioSource::time() const {
    return Audio::backend().Time(voice_);
}

float AudioSource::clipLength() const {
    // Works before the first Play too: otherwise the clip comes through the shared cache, which
    // may read the file.
    if (loaded_ && loaded_->name() == clip) return loaded_->length();
    auto c = clip.empty() ? nullptr : AudioClips::Get(clip);
    return c ? c->length() : 0.0f;
}

void AudioSource::Register() {
    RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Message("Play", &AudioSource::Play)
        .Message("Stop", &AudioSource::Stop);
}

namespace {
float gListenerVolume = 1.0f;
bool gListenerPaused = false;
}  // namespace

float AudioListener::volume() {
    return gListenerVolume;
}
void AudioListener::SetVolume(float v) {
    gListenerVolume = Mathf::Clamp01(v);
    Audio::backend().SetMasterVolume(gListenerVolume);
}
bool AudioListener::pause() {
    return gListenerPaused;
}
void AudioListener::SetPause(bool paused) {
    gListenerPaused = paused;
    Audio::backend().SetPaused(paused);
}

void AudioListener::OnEnable() {
    gameObject->world().GetOrAddSystem<AudioSystem>();
    // The backend may have been replaced since these values were set, so it is told them again.
    Audio::backend().SetMasterVolume(gListenerVolume);
    Audio::backend().SetPaused(gListenerPaused);
}

void AudioListener::Register() {
    RegisterComponent<AudioListener>("AudioListener");
}

void RegisterAudioTypes() {
    AudioSource::Register();
    AudioListener::Register();
}

}  // namespace cb
