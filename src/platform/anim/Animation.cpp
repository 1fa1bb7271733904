// Animation: states, fades and the weighted blend of their poses onto the bound transforms.
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "AnimationSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace cb {

// Plays named clips on a game object and blends their poses onto its transform and the children
// the clips name. Awake turns clip names into states; Play, CrossFade, Blend and Stop change only
// the time, weight and fade of those states. Advance then moves fades and times on and calls
// Sample, which writes the weighted average of the enabled states to the transforms. The component
// is registered with AnimationSystem while enabled. The wrap mode comes from the state first, then
// the clip, then Once.
WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (clip_ && clip_->wrapMode != WrapMode::Default) return clip_->wrapMode;
    return WrapMode::Once;
}

Animation::Animation() = default;
// Removes itself here as well as in OnDisable, so AnimationSystem keeps no pointer to a destroyed
// component.
Animation::~Animation() {
    AnimationSystem::Remove(this);
}

// Names that fail to load get no state, so a later Play of them returns false. The default clip is
// added only when the list did not already bring it in.
void Animation::Awake() {
    for (const std::string& name : clips)
        if (auto loaded = AnimationClips::Get(name)) AddClip(loaded, name);
    if (!clip.empty() && !GetState(clip))
        if (auto loaded = AnimationClips::Get(clip)) AddClip(loaded, clip);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnEnable() {
    gameObject->world().GetOrAddSystem<AnimationSystem>();
    AnimationSystem::Add(this);
}

void Animation::OnDisable() {
    AnimationSystem::Remove(this);
}

// The pointer stays valid while other clips are added, because each state has its own allocation;
// RemoveClip of that name ends it.
AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

// Adding under a name already in use swaps the clip and keeps the state's time, weight and wrap
// mode. An empty name falls back to the clip's own name.
void Animation::AddClip(std::shared_ptr<const AnimationClip> newClip, std::string_view name) {
    if (!newClip) return;
    const std::string key = name.empty() ? newClip->name : std::string(name);
    AnimationState* state = GetState(key);
    if (!state) {
        states_.push_back(std::make_unique<AnimationState>());
        state = states_.back().get();
        state->name_ = key;
        // Copied once: changing the component's wrapMode later does not reach states that already
        // exist.
        state->wrapMode = wrapMode;
    }
    state->clip_ = std::move(newClip);
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name_ == name; });
}

// A running state keeps its time, so playing it again does not restart it. Reverse playback starts
// at the end: with speed -1 and length 2 the time starts at 2, since at 0 a Once clip would count
// as finished.
void Animation::StartIfStopped(AnimationState& state) {
    if (state.enabled) return;
    state.enabled = true;
    state.time = state.speed < 0.0f ? state.length() : 0.0f;
}

// Without a fade the others stop at once; with one, Advance lowers them to 0 and then stops them.
// The rate is in weight per second for a full fade: a fadeLength of 0.4 gives 2.5, so a state at
// weight 0.5 is gone after 0.2 seconds.
void Animation::StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength) {
    for (auto& s : states_) {
        if (s.get() == &keep || !s->enabled) continue;
        if (mode == PlayMode::StopSameLayer && s->layer != keep.layer) continue;
        if (fadeLength <= 0.0f) {
            s->enabled = false;
            s->time = 0.0f;
            s->weight = 0.0f;
            s->fadeRate_ = 0.0f;
        } else {
            s->fadeTarget_ = 0.0f;
            s->fadeRate_ = 1.0f / fadeLength;
            s->stopWhenFaded_ = true;
        }
    }
}

bool Animation::Play(PlayMode mode) {
    return !clip.empty() && Play(clip, mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) return false;
    StopOthers(*state, mode, 0.0f);
    StartIfStopped(*state);
    state->weight = 1.0f;
    // Drops a fade left from an earlier CrossFade, which would otherwise go on pulling the weight
    // away from 1.
    state->fadeRate_ = 0.0f;
    state->stopWhenFaded_ = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) return;
    if (fadeLength <= 0.0f) {
        Play(name, mode);
        return;
    }
    StopOthers(*state, mode, fadeLength);
    // A state that is still fading out keeps its time and weight and turns back up from there.
    StartIfStopped(*state);
    state->fadeTarget_ = 1.0f;
    state->fadeRate_ = 1.0f / fadeLength;
    state->stopWhenFaded_ = false;
}

// Leaves the other states alone, unlike Play and CrossFade. A target of 0 or less means fade out
// and then stop.
void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* state = GetState(name);
    if (!state) return;
    StartIfStopped(*state);
    state->stopWhenFaded_ = targetWeight <= 0.0f;
    if (fadeLength <= 0.0f) {
        state->weight = targetWeight;
        state->fadeRate_ = 0.0f;
        if (state->stopWhenFaded_) Stop(name);
        return;
    }
    state->fadeTarget_ = targetWeight;
    state->fadeRate_ = 1.0f / fadeLength;
}

void Animation::Stop() {
    for (auto& s : states_) Stop(s->name_);
}

// Writes no pose, so the transforms stay where the last Sample left them.
void Animation::Stop(std::string_view name) {
    AnimationState* s = GetState(name);
    if (!s) return;
    s->enabled = false;
    s->time = 0.0f;
    s->weight = 0.0f;
    s->fadeRate_ = 0.0f;
    s->stopWhenFaded_ = false;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->time = 0.0f;
}

// A state that is fading out still counts as playing until its weight reaches 0.
bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

// The state's own time is not wrapped, only the value read from it. For length 2 and time 2.5,
// Loop gives 0.5, PingPong 1.5 and the other modes 2.
float Animation::WrappedTime(const AnimationState& s) const {
    const float length = s.length();
    if (length <= 0.0f) return 0.0f;
    switch (s.effectiveWrapMode()) {
        case WrapMode::Loop:
            return Mathf::Repeat(s.time, length);
        case WrapMode::PingPong:
            return Mathf::PingPong(s.time, length);
        default:
            return Mathf::Clamp(s.time, 0.0f, length);
    }
}

// Fades come first, so a state that has just faded out adds nothing to this frame's pose.
void Animation::Advance(float deltaTime) {
    std::vector<AnimationState*> finished;
    for (auto& s : states_) {
        if (!s->enabled) continue;
        if (s->fadeRate_ > 0.0f) {
            const float step = s->fadeRate_ * deltaTime;
            // The min and max stop exactly on the target, which is why the equality test below is
            // enough to end the fade. From 0.9 with a step of 0.25 and target 1 the weight becomes
            // 1, not 1.15.
            s->weight = s->weight < s->fadeTarget_ ? std::min(s->fadeTarget_, s->weight + step)
                                                   : std::max(s->fadeTarget_, s->weight - step);
            if (s->weight == s->fadeTarget_) s->fadeRate_ = 0.0f;
            if (s->stopWhenFaded_ && s->weight <= 0.0f) {
                Stop(s->name_);
                continue;
            }
        }
        s->time += deltaTime * s->speed;
        // Only Once ends by itself; ClampForever holds its end pose and stays enabled.
        if (s->effectiveWrapMode() == WrapMode::Once) {
            const bool past = s->speed >= 0.0f ? s->time >= s->length() : s->time <= 0.0f;
            if (past) finished.push_back(s.get());  // shows its last pose this frame, then stops
        }
    }
    Sample();
    for (AnimationState* s : finished) Stop(s->name_);
}

// The first lookup's result is kept for the path, so a child added or renamed later is not
// searched for again. An empty path means the component's own transform.
Transform* Animation::Bind(const std::string& path) {
    for (auto& [p, t] : bindings_)
        if (p == path) return t.get();
    Transform* target = path.empty() ? transform : transform->Find(path);
    bindings_.emplace_back(path, Ref<Transform>(target));
    return target;
}

namespace {
// Each channel has its own weight because a clip may move only some of them. The rotation starts
// at all zeros, not identity, so that nothing but the clips enters the sum.
struct Accumulated {
    Vector3 position, scale;
    Quaternion rotation{0, 0, 0, 0};
    float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
};
}  // namespace

void Animation::Sample() {
    std::vector<std::pair<Transform*, Accumulated>> poses;
    auto slot = [&](Transform* t) -> Accumulated& {
        for (auto& [target, acc] : poses)
            if (target == t) return acc;
        poses.emplace_back(t, Accumulated{});
        // This reference is good only until the next new transform is added, as the vector may
        // then move its entries.
        return poses.back().second;
    };
    for (auto& s : states_) {
        if (!s->enabled || s->weight <= 0.0f || !s->clip_) continue;
        const float t = WrappedTime(*s);
        const float w = s->weight;
        for (const TransformCurves& c : s->clip_->curves) {
            Transform* target = Bind(c.path);
            if (!target) continue;
            Accumulated& acc = slot(target);
            if (!c.position.empty()) {
                acc.position += AnimationClip::Sample(c.position, t) * w;
                acc.positionWeight += w;
            }
            if (!c.scale.empty()) {
                acc.scale += AnimationClip::Sample(c.scale, t) * w;
                acc.scaleWeight += w;
            }
            if (!c.rotation.empty()) {
                Quaternion q = AnimationClip::Sample(c.rotation, t);
                // q and -q are one rotation; add on the same side so they do not cancel.
                if (acc.rotationWeight > 0.0f && Quaternion::Dot(acc.rotation, q) < 0.0f)
                    q = {-q.x, -q.y, -q.z, -q.w};
                acc.rotation = {acc.rotation.x + q.x * w, acc.rotation.y + q.y * w, acc.rotation.z + q.z * w,
                                acc.rotation.w + q.w * w};
                acc.rotationWeight += w;
            }
        }
    }
    for (auto& [target, acc] : poses) {
        // A channel with no weight is left as it is, so values set elsewhere survive. Rotation
        // needs no division, because normalizing removes the scale.
        if (acc.positionWeight > 0.0f) target->SetLocalPosition(acc.position / acc.positionWeight);
        if (acc.scaleWeight > 0.0f) target->SetLocalScale(acc.scale / acc.scaleWeight);
        if (acc.rotationWeight > 0.0f) target->SetLocalRotation(acc.rotation.normalized());
    }
}

void Animation::Register() {
    RegisterEnum<WrapMode>({{"Default", WrapMode::Default},
                            {"Once", WrapMode::Once},
                            {"Loop", WrapMode::Loop},
                            {"PingPong", WrapMode::PingPong},
                            {"ClampForever", WrapMode::ClampForever}});
    auto nameOf = [](const MessageArg& arg) -> std::string {
        // With get_if, a message without a string argument yields an empty name instead of
        // throwing.
        const std::string* s = std::get_if<std::string>(&arg);
        return s ? *s : std::string();
    };
    RegisterComponent<Animation>("Animation")
        .Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Message("Play", [nameOf](Animation& a, const MessageArg& arg) { a.Play(nameOf(arg)); })
        .Message("CrossFade", [nameOf](Animation& a, const MessageArg& arg) { a.CrossFade(nameOf(arg)); })
        .Message("Stop", [](Animation& a, const MessageArg&) { a.Stop(); });
}

void RegisterAnimTypes() {
    Animation::Register();
}

}  // namespace cb
