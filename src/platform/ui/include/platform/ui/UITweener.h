// UITweener: the base of tweens: a factor that runs 0..1 over a duration, shaped by an easing
// curve, once, looping or back and forth; TweenAlpha, TweenPosition and TweenScale apply it.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace cb {

enum class UITweenMethod { Linear, EaseIn, EaseOut, EaseInOut };
enum class UITweenStyle { Once, Loop, PingPong };

// A tween plays while it is enabled; a Once tween disables itself when it reaches its end.
class UITweener : public Behaviour {
  public:
    UITweenMethod method = UITweenMethod::Linear;
    UITweenStyle style = UITweenStyle::Once;
    float duration = 1.0f;  // seconds for 0 to 1
    float delay = 0.0f;     // seconds after enabling before the factor moves
    // Runs on real time, so a game paused by its time scale still fades its panels.
    bool ignoreTimeScale = true;

    // Raised when a Once tween reaches its end.
    Event<> onFinished;

    // 0..1 before easing.
    float tweenFactor() const { return factor_; }
    bool forward() const { return direction_ > 0.0f; }

    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the current direction (0 forward, 1 reversed), applied at once; a
    // playing tween plays again from there, after its delay.
    void ResetToBeginning();
    // Applies the value of an (uneased) factor.
    void Sample(float factor, bool finished);

    // Easing of a factor: ease-out is sin(pi/2 * t), ease-in its mirror, ease-in-out
    // t - sin(2 pi t) / 2 pi.
    static float Ease(UITweenMethod method, float t);

    void OnEnable() override;
    void Update() override;

  protected:
    // Applies the eased factor to the tweened property.
    virtual void OnUpdate(float eased, bool finished) = 0;
    // For Begin: shared set-up of a tween made or reused by code.
    static void Restart(UITweener& tween, float duration);

    template <class T, class Builder>
    static Builder& AddTweenFields(Builder& b) {
        // Explicit field types: a member of the base converts to one of T only without deduction.
        return b.template Field<UITweenMethod>("method", &T::method)
            .template Field<UITweenStyle>("style", &T::style)
            .template Field<float>("duration", &T::duration)
            .template Field<float>("delay", &T::delay)
            .template Field<bool>("ignoreTimeScale", &T::ignoreTimeScale);
    }

  private:
    float factor_ = 0.0f;
    float direction_ = 1.0f;
    float waited_ = 0.0f;
};

// Fades the alpha of the object's panel, else of its widget.
class TweenAlpha : public UITweener {
  public:
    float from = 1.0f;
    float to = 1.0f;
    float value() const;
    void SetValue(float alpha);
    // Fades from the current alpha to `alpha` over `duration` seconds (0: at once).
    static TweenAlpha* Begin(GameObject* object, float duration, float alpha);
    static void Register();

  protected:
    void OnUpdate(float eased, bool finished) override;
};

// Moves the local position.
class TweenPosition : public UITweener {
  public:
    Vector3 from;
    Vector3 to;
    static TweenPosition* Begin(GameObject* object, float duration, Vector3 localPosition,
                                UITweenMethod method = UITweenMethod::Linear);
    static void Register();

  protected:
    void OnUpdate(float eased, bool finished) override;
};

// Scales the local scale.
class TweenScale : public UITweener {
  public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();
    static TweenScale* Begin(GameObject* object, float duration, Vector3 localScale,
                             UITweenMethod method = UITweenMethod::Linear);
    static void Register();

  protected:
    void OnUpdate(float eased, bool finished) override;
};

void RegisterTweenEnums();

}  // namespace cb
