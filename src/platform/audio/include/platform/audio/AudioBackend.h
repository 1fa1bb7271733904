// AudioBackend: what plays sounds. The silent backend keeps time without a sound card, so state such
// as "is this source still playing" behaves the same in tests and headless runs as on a device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace cb {

class AudioClip;

// A playing voice. 0 is never a live voice.
using VoiceId = std::uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning. Returns 0 when it cannot play (no free channel, bad clip).
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // False once the voice ended (a clip that does not loop ends after its length) or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Seconds into the clip of a playing voice; 0 for a voice that is not playing.
    virtual float Time(VoiceId voice) const = 0;

    // The listener: master volume 0..1, and a pause of everything (the clock of voices stops).
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;

    // Called once per frame with the real time that passed.
    virtual void Advance(float seconds) = 0;

    virtual const char* name() const = 0;
};

// Plays nothing and keeps every voice's clock: a voice ends when its clip would have ended.
class SilentAudioBackend final : public AudioBackend {
  public:
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    float Time(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float seconds) override;
    const char* name() const override { return "silent"; }

    // Observations for tests: how many voices play, and the last volume set on one.
    std::size_t playingCount() const { return voices_.size(); }
    float Volume(VoiceId voice) const;
    VoiceId lastStarted() const { return next_ - 1; }
    float masterVolume() const { return masterVolume_; }
    bool paused() const { return paused_; }

  private:
    struct Voice {
        float length;
        float time = 0.0f;
        float volume;
        bool loop;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

// The process-wide backend. Silent until the client opens a device with UseMixer.
class Audio {
  public:
    static AudioBackend& backend();
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    // Opens the sound device through SDL2_mixer. On failure keeps the current backend, logs, and
    // returns false with the reason in `error`; the game carries on silent.
    static bool UseMixer(std::string* error = nullptr);
    // Back to a fresh silent backend (tests call this between cases).
    static void Reset();
};

}  // namespace cb
