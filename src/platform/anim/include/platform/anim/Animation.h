// Animation: the legacy animation player of an object: named clip states with time, speed, weight
// and wrap mode; Play, CrossFade, Blend, Stop, IsPlaying.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {

// Play and CrossFade stop (or fade out) the other states of the same layer, or every state.
enum class PlayMode { StopSameLayer, StopAll };

// One clip on one player. Obtained from Animation::GetState or operator[]; lives as long as the
// clip stays on the player.
class AnimationState {
  public:
    const std::string& name() const { return name_; }
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }

    // Seconds into the clip, before wrapping; a state that is not playing is at 0.
    float time = 0.0f;
    // Multiplies the rate at which time advances; negative plays backwards.
    float speed = 1.0f;
    // Share of this state in the blend; fades move it toward a target.
    float weight = 0.0f;
    int layer = 0;
    WrapMode wrapMode = WrapMode::Default;
    // A playing state takes part in the blend and advances its time.
    bool enabled = false;

    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }
    // The wrap mode in force: the state's, else the clip's, else Once.
    WrapMode effectiveWrapMode() const;

  private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0 when no fade runs
    bool stopWhenFaded_ = false;
};

class Animation : public Behaviour {
  public:
    Animation();
    ~Animation() override;

    // Scene-set: clip names loaded from assets when the component wakes; the default clip, played
    // when it wakes if `playAutomatically`; the wrap mode given to states of this player.
    std::vector<std::string> clips;
    std::string clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Plays the default clip, or the named one, at full weight at once. A state that is already
    // playing keeps its time (it is not rewound). False when there is no such clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the named state in to weight 1 over `fadeLength` seconds and the others of its layer
    // (or all) out, stopping each one when its weight reaches 0.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades one state toward `targetWeight` without touching the others.
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Stops (and rewinds) every state, or the named one.
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Null when the player has no clip of that name.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string_view name = {});
    void RemoveClip(std::string_view name);

    // Advances every playing state by `deltaTime` and applies the blended pose. The animation
    // system calls it once per frame after Update with the game's frame time.
    void Advance(float deltaTime);
    // Applies the current pose without advancing time.
    void Sample();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register();

  private:
    void StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength);
    static void StartIfStopped(AnimationState& state);
    float WrappedTime(const AnimationState& state) const;
    Transform* Bind(const std::string& path);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<std::pair<std::string, Ref<Transform>>> bindings_;
};

// Registers the animation player for scenes ("Animation").
void RegisterAnimTypes();

}  // namespace cb
