// MixerAudioBackend: voices on SDL2_mixer channels.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace cb {

class MixerAudioBackend final : public AudioBackend {
  public:
    // Opens the device; null with the reason in `error` when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
    ~MixerAudioBackend() override;

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    float Time(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Advance(float seconds) override;
    const char* name() const override { return "SDL2_mixer"; }

  private:
    MixerAudioBackend() = default;
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float time = 0.0f;  // our own estimate; the mixer does not report positions of chunks
        bool loop = false;
    };
    struct Decoded {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;
    void ReleaseUnusedChunks();

    std::vector<Channel> channels_;
    std::unordered_map<std::uint64_t, Decoded> chunks_;  // by clip serial
    VoiceId next_ = 1;
    bool paused_ = false;
    float sinceSweep_ = 0.0f;
};

}  // namespace cb
