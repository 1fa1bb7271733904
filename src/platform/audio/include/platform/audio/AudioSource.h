// AudioSource and AudioListener: the sound components of objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Behaviour.h"

namespace cb {

class AudioClip;

// Plays a clip by name (assets/sounds/<name>.wav). Sounds are not placed in space: every source
// plays at its volume whatever its position. Disabling the source or its object stops it.
class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    std::string clip;  // clip name; empty: none
    bool loop = false;
    float volume = 1.0f;  // 0..1
    bool mute = false;
    // Start the clip when the source is enabled. Off unless a scene sets it, so that a scene's
    // sources stay quiet until the rules play them.
    bool playOnAwake = false;

    void SetClip(std::string name);
    void SetVolume(float v);
    void SetLoop(bool on);
    void SetMute(bool on);

    // Starts the clip from its beginning (a clip already playing restarts). A missing clip plays
    // nothing and is logged once.
    void Play();
    // Plays a clip once on top of whatever plays, at volume * volumeScale; it ends on its own.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source.
    void Stop();
    // The clip or a one-shot is playing; false once a clip that does not loop has run its length.
    bool isPlaying() const;
    // Seconds into the clip (0 when it is not playing).
    float time() const;
    // Length of the current clip in seconds (0 without a clip).
    float clipLength() const;

    void OnEnable() override;
    void OnDisable() override;
    // Fields written directly (volume, mute, loop) reach the playing voices here, once a frame.
    void LateUpdate() override;

    static void Register();

  private:
    void ApplySettings();
    float appliedVolume_ = -1.0f;
    bool appliedMute_ = false;
    bool appliedLoop_ = false;
    float EffectiveVolume(float scale = 1.0f) const { return mute ? 0.0f : Mathf::Clamp01(volume * scale); }
    VoiceId voice_ = 0;
    std::shared_ptr<const AudioClip> loaded_;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
};

// The ears of the scene: the master volume and a pause of all sound. One per scene, usually on the
// main camera; the settings are process-wide.
class AudioListener : public Behaviour {
  public:
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;

    static void Register();
};

// Registers AudioSource and AudioListener for scenes.
void RegisterAudioTypes();

}  // namespace cb
