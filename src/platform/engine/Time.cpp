// Time: reads and settings of the current world's clock.
#include "platform/engine/Time.h"

#include "WorldState.h"
#include "platform/engine/Log.h"

namespace cb {

namespace {
// Reads go through the current world, so the first call with no world at all creates the default
// one.
detail::TimeState& T() {
    return detail::Current().time;
}
}  // namespace

float Time::time() {
    // Inside a fixed step this answers the fixed clock, so FixedUpdate sees time grow by whole
    // steps.
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::deltaTime() {
    return T().deltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtime);
}
int Time::frameCount() {
    return T().frameCount;
}
float Time::timeScale() {
    return T().timeScale;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}

void Time::SetTimeScale(float scale) {
    // A negative scale or NaN fails the comparison and becomes 0, which makes World::Step advance
    // game time by nothing.
    T().timeScale = scale > 0.0f ? scale : 0.0f;
}

void Time::SetFixedDeltaTime(float seconds) {
    // The negated test also catches NaN, which `seconds <= 0` would let through.
    if (!(seconds > 0.0f)) {
        Log::Error("Time: a fixed step must be above 0 seconds; keeping " +
                   std::to_string(T().fixedDeltaTime));
        return;
    }
    T().fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    // Zero, negative and NaN limits are ignored without a message.
    if (seconds > 0.0f) T().maximumDeltaTime = seconds;
}

}  // namespace cb
