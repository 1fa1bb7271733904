// Time: the clock of the current world. All values advance only when the world steps a frame.
#pragma once

namespace cb {

class Time {
  public:
    // Game time, scaled by timeScale. Inside FixedUpdate, deltaTime is fixedDeltaTime.
    static float time();
    static float deltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    // Unscaled frame time and total; realtimeSinceStartup is the sum of the unscaled steps.
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    // Frames begun so far: 1 during the first frame.
    static int frameCount();
    static float timeScale();
    // 0 stops game time (and fixed steps); negative values are refused as 0.
    static void SetTimeScale(float scale);
    // A value <= 0 is refused (logged) and the previous step kept.
    static void SetFixedDeltaTime(float seconds);
    // A longer frame is cut to this many seconds of game time, so a stall does not run a burst of
    // fixed steps.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace cb
