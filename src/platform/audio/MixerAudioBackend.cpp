// MixerAudioBackend: SDL2_mixer channels, one voice per channel; a stale voice id never matches a
// channel that has been reused, so sources cannot stop or query somebody else's sound.
#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace cb {
namespace {
// Maps voices onto a fixed set of mixer channels. Start lets the mixer pick a free channel and
// records a new id there; later calls look the channel up by that id and do nothing once it is
// gone. Clips are decoded once per serial and shared between voices. Advance must run each frame:
// it keeps the playback times, clears finished channels and from time to time frees decoded chunks
// no longer needed.
constexpr int kChannels = 32;
int MixVolume(float v) {
    // Rounds to the mixer's scale of 0 to 128: 0.5 gives 64, and 1.7 is clamped to 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        // Undoes the successful init above, so a failed open leaves no audio subsystem reference
        // behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Mixer channel numbers index this vector directly, so both sizes must agree.
    backend->channels_.resize(kChannels);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback has to end before the chunks are freed, and the chunks are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (auto& [serial, decoded] : chunks_) Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip->serial()); it != chunks_.end()) return it->second.chunk;
    const auto& bytes = clip->fileBytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw itself, also when decoding fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return nullptr;
    chunks_.emplace(clip->serial(), Decoded{clip, chunk});
    return chunk;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    // Idle channels carry voice 0, so without this test id 0 would match the first idle one.
    if (voice == 0) return -1;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[static_cast<std::size_t>(i)].voice == voice) return i;
    return -1;
}

VoiceId MixerAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Channel -1 asks for any free one; if all are busy the call fails and no running sound is cut
    // off. Loop count -1 repeats forever, 0 plays once.
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channels_.size())) return 0;
    // A mixer channel keeps its volume from the previous sound, so it is set for each start.
    Mix_Volume(ch, MixVolume(volume));
    channels_[static_cast<std::size_t>(ch)] = Channel{next_, clip, volume, 0.0f, loop};
    return next_++;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<std::size_t>(ch)] = Channel{};
}

void MixerAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(channels_.begin(), channels_.end(), Channel{});
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    // A paused channel still counts as playing to the mixer.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[static_cast<std::size_t>(ch)].volume = volume;
    Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::SetLoop(VoiceId voice, bool loop) {
    // The mixer fixes the loop count when a chunk starts; a loop switched off ends the voice at
    // the end of the current pass, which Advance applies from our clock.
    const int ch = ChannelOf(voice);
    if (ch >= 0) channels_[static_cast<std::size_t>(ch)].loop = loop;
}

float MixerAudioBackend::Time(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) ? channels_[static_cast<std::size_t>(ch)].time : 0.0f;
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerAudioBackend::Advance(float seconds) {
    // Paused sounds do not move, so their clock must stand still too.
    if (paused_) return;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.voice == 0) continue;
        if (!Mix_Playing(i)) {
            // Clearing the record also drops its clip reference, which would otherwise keep the
            // decoded chunk in use.
            c = Channel{};
            continue;
        }
        const float length = c.clip ? c.clip->length() : 0.0f;
        c.time += seconds;
        if (length > 0.0f && c.time >= length) {
            if (c.loop) {
                // Keeps the overshoot: with a length of 2 s, 1.95 + 0.1 becomes 0.05, not 0.
                c.time = std::fmod(c.time, length);
            } else {
                Mix_HaltChannel(i);  // a loop switched off after the start
                c = Channel{};
            }
        }
    }
    sinceSweep_ += seconds;
    if (sinceSweep_ >= 5.0f) {
        sinceSweep_ = 0.0f;
        ReleaseUnusedChunks();
    }
}

// A clip still held by the name cache or a source has a use count above 1 and stays decoded. After
// AudioClips::UnloadAll its chunk goes at a later sweep, once the sources and channels have let
// go.
void MixerAudioBackend::ReleaseUnusedChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        const bool inUse = std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) {
            return c.clip && c.clip->serial() == it->first;
        });
        // use_count 1: only this cache holds the clip, so nothing can ask for it again.
        if (!inUse && it->second.clip.use_count() == 1) {
            Mix_FreeChunk(it->second.chunk);
            // erase returns the next entry, so the loop advances by itself only in the other
            // branch.
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace cb
