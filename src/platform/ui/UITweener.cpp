// UITweener: timing, easing and play direction of every tween.
#include "platform/ui/UITweener.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace cb {

// Drives a tween by moving factor_ between 0 and 1 and passing the eased value to OnUpdate. Update
// adds the frame's share after the delay, applies the loop style and calls Sample, which eases
// through Ease. Play picks the direction and enables the tween, and Restart sets up a single
// forward run.
float UITweener::Ease(UITweenMethod m, float t) {
    constexpr float kPi = 3.14159265358979f;
    t = Mathf::Clamp01(t);
    switch (m) {
        case UITweenMethod::EaseIn:
            return 1.0f - std::sin(0.5f * kPi * (1.0f - t));
        case UITweenMethod::EaseOut:
            return std::sin(0.5f * kPi * t);
        case UITweenMethod::EaseInOut:
            return t - std::sin(2.0f * kPi * t) / (2.0f * kPi);
        case UITweenMethod::Linear:
            break;
    }
    return t;
}

void UITweener::OnEnable() {
    waited_ = 0.0f;
}

// Keeps factor_, so a tween reversed halfway runs back from where it is; call ResetToBeginning to
// start from the end that suits the direction.
void UITweener::Play(bool fwd) {
    direction_ = fwd ? 1.0f : -1.0f;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    factor_ = direction_ > 0.0f ? 0.0f : 1.0f;
    waited_ = 0.0f;
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool finished) {
    OnUpdate(Ease(method, Mathf::Clamp01(factor)), finished);
}

void UITweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (waited_ < delay) {
        waited_ += dt;
        if (waited_ < delay) return;
        // With delay 0.5, waited_ 0.48 and a frame of 0.05, the factor moves by 0.03 seconds.
        dt = waited_ - delay;  // only the time past the delay moves the factor
    }
    const float rate = duration > 0.0f ? 1.0f / duration : 1000.0f;
    factor_ += direction_ * rate * dt;
    if (style == UITweenStyle::Loop) {
        // Keeps the overshoot so the pace stays even: 1.25 becomes 0.25, and -0.25 becomes 0.75.
        if (factor_ > 1.0f) factor_ -= std::floor(factor_);
        if (factor_ < 0.0f) factor_ += std::ceil(-factor_);
    } else if (style == UITweenStyle::PingPong) {
        if (factor_ > 1.0f) {
            // Reflects the overshoot at the end, so 1.2 becomes 0.8 on the way back.
            factor_ = 2.0f - factor_;
            direction_ = -direction_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            direction_ = -direction_;
        }
        // A step longer than a full run can still be outside after one reflection: 3.5 becomes
        // -1.5, then 0.
        factor_ = Mathf::Clamp01(factor_);
    }
    const bool done = style == UITweenStyle::Once && (factor_ >= 1.0f || factor_ <= 0.0f);
    if (!done) {
        Sample(factor_, false);
        return;
    }
    factor_ = Mathf::Clamp01(factor_);
    Sample(factor_, true);
    // Disabled before the event, so a listener that calls Play leaves the tween running.
    SetEnabled(false);
    onFinished.Raise();
}

void UITweener::Restart(UITweener& tween, float duration) {
    tween.duration = duration;
    tween.style = UITweenStyle::Once;
    tween.direction_ = 1.0f;
    tween.factor_ = 0.0f;
    tween.waited_ = 0.0f;
    tween.delay = 0.0f;
    if (duration <= 0.0f) {
        // No time to run: the end value is applied at once and onFinished is not raised.
        tween.Sample(1.0f, true);
        tween.SetEnabled(false);
        return;
    }
    tween.SetEnabled(true);
}

void RegisterTweenEnums() {
    RegisterEnum<UITweenMethod>({{"Linear", UITweenMethod::Linear},
                                 {"EaseIn", UITweenMethod::EaseIn},
                                 {"EaseOut", UITweenMethod::EaseOut},
                                 {"EaseInOut", UITweenMethod::EaseInOut}});
    RegisterEnum<UITweenStyle>(
        {{"Once", UITweenStyle::Once}, {"Loop", UITweenStyle::Loop}, {"PingPong", UITweenStyle::PingPong}});
}

}  // namespace cb
