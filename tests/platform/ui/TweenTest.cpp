// Tweens of alpha, position and scale at given times: duration, easing, styles, reset.
#include <cmath>

#include "UIFixture.h"

namespace cb::test {
namespace {

using Tweens = UIFixture;

// One point on an easing curve: the factor put in and the eased factor expected.
struct EaseCase {
    UITweenMethod method;
    float t, expected;
};

TEST(TweenEase, CurvesAtGivenFactors) {
    const float pi = 3.14159265f;
    // The expected values fit sin(t * pi/2) for EaseOut, its mirror image for EaseIn, and t -
    // sin(2 * pi * t) / (2 * pi) for EaseInOut. At 0.25 the last gives 0.25 - 0.159 = 0.091, a
    // slow start.
    const EaseCase cases[] = {
        {UITweenMethod::Linear, 0.25f, 0.25f},  {UITweenMethod::EaseOut, 0.5f, std::sin(pi / 4.0f)},
        {UITweenMethod::EaseOut, 1.0f, 1.0f},   {UITweenMethod::EaseIn, 0.5f, 1.0f - std::sin(pi / 4.0f)},
        {UITweenMethod::EaseInOut, 0.5f, 0.5f}, {UITweenMethod::EaseInOut, 0.25f, 0.25f - 1.0f / (2.0f * pi)},
        {UITweenMethod::EaseOut, 2.0f, 1.0f},  // clamped
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(UITweener::Ease(c.method, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.method) << " at " << c.t;
}

TEST_F(Tweens, AlphaFadeOfAPanelReachesItsTargetAndStops) {
    GameObject* o = GameObject::Create("Panel(Pause)");
    o->transform->SetParent(root->transform, false);
    auto* panel = o->AddComponent<UIPanel>();
    panel->alpha = 0.0f;
    // Begin takes the present value as the start, so the alpha has to be set to 0 first.
    TweenAlpha* tween = TweenAlpha::Begin(o, 0.5f, 1.0f);
    int finished = 0;
    tween->onFinished.Subscribe([&] { ++finished; });
    Steps(15);  // 0.25 s of 0.5
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-3f);
    Steps(15);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->enabled());
    // Checked without a step, so Begin itself must apply the target.
    TweenAlpha::Begin(o, 0.0f, 0.25f);  // no duration: at once
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
}

TEST_F(Tweens, PositionEaseOutAtGivenTimes) {
    GameObject* bar = Box("Panel(ChatBar)", 0, -240, 100, 20, 0, nullptr, false);
    // The bar starts at -240. After 6 of 12 frames the eased factor is 0.707, which puts it near
    // -70.3, well past the halfway point.
    TweenPosition::Begin(bar, 0.2f, {0, 0, 0}, UITweenMethod::EaseOut);
    Steps(6);  // 0.1 s: half the factor, eased to sin(pi/4)
    EXPECT_NEAR(bar->transform->localPosition().y, -240.0f + 240.0f * std::sin(3.14159265f / 4.0f), 0.05f);
    Steps(6);
    EXPECT_FLOAT_EQ(bar->transform->localPosition().y, 0.0f);
    Steps(10);
    EXPECT_FLOAT_EQ(bar->transform->localPosition().y, 0.0f) << "a finished tween stays put";
}

TEST_F(Tweens, ScaleLoopsAndPingPongs) {
    GameObject* o = Box("Pulse", 0, 0, 10, 10, 0, nullptr, false);
    TweenScale* tween = TweenScale::Begin(o, 1.0f, {2, 2, 2});
    // The style can be set after Begin because no step has run yet. At 1.5 s the factor has turned
    // back to 0.5, so the scale is 1 + 0.5.
    tween->style = UITweenStyle::PingPong;
    Steps(90);  // 1.5 s: up to 2 at 1 s, back halfway by 1.5 s
    EXPECT_NEAR(o->transform->localScale().x, 1.5f, 0.02f);
    EXPECT_TRUE(tween->enabled());
    tween->style = UITweenStyle::Loop;
    // The ping-pong was on its way back, so the direction is turned forward before the tween is
    // reset to its start.
    tween->PlayForward();
    tween->ResetToBeginning();
    Steps(75);  // 1.25 s: wrapped to a quarter
    EXPECT_NEAR(o->transform->localScale().x, 1.25f, 0.02f);
}

TEST_F(Tweens, ResetToBeginningRestartsAndHonoursTheDelay) {
    GameObject* o = Box("Tip", 0, 0, 10, 10, 0, nullptr, false);
    auto* widget = o->GetComponent<UIWidget>();
    // Added directly and not through Begin, so both ends, the duration and the delay are set by
    // hand before the first step.
    auto* tween = o->AddComponent<TweenAlpha>();
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->duration = 1.0f;
    tween->delay = 0.5f;
    // 29 frames are 0.483 s, just under the delay. The alpha is still the widget's own 1, so from
    // is not applied while waiting.
    Steps(29);  // still waiting
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f) << "nothing moves before the delay";
    // Frame 60 is at 1.0 s; less the delay of 0.5 s, that is half of the duration.
    Steps(31);
    EXPECT_NEAR(widget->alpha(), 0.5f, 0.02f);
    // Unlike the first wait, a reset applies from at once, and the alpha then stays at 0 through
    // the delay.
    tween->ResetToBeginning();
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    Steps(29);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f) << "the delay runs again";
    // 121 frames since the reset are just over 2 s, past the 1.5 s that delay and duration take
    // together.
    Steps(92);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    EXPECT_FALSE(tween->enabled());
}

TEST_F(Tweens, RunOnRealTimeUnlessAskedOtherwise) {
    GameObject* o = Box("Fade", 0, 0, 10, 10, 0, nullptr, false);
    // With the scale at 0, scaled time stands still. The first fade still finishes in its 30
    // frames, while the second, told to follow the scale, does not move.
    Time::SetTimeScale(0.0f);
    TweenAlpha::Begin(o, 0.5f, 0.0f);
    Steps(30);
    EXPECT_FLOAT_EQ(o->GetComponent<UIWidget>()->alpha(), 0.0f);
    auto* slow = TweenAlpha::Begin(o, 0.5f, 1.0f);
    slow->ignoreTimeScale = false;
    Steps(30);
    EXPECT_FLOAT_EQ(o->GetComponent<UIWidget>()->alpha(), 0.0f);
    // The scale is set through a static call and the fixture does not restore it itself, so the
    // test puts it back.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace cb::test
