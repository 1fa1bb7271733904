// The local player's current action as the movement controller keeps it and the avatars replay it.
#pragma once

#include <cstdint>

// 7..16 hold the gestures and their finished poses; 2..3 the attacks in progress.
enum class playerActionState : std::int32_t {
    idle = 0,
    walk = 1,
    idleattack = 2,
    walkattack = 3,
    jump = 4,
    onladder = 5,
    beattack = 6,
    sitDown = 7,
    crouch = 8,
    pushup = 9,
    dance = 10,
    happy = 11,
    hug = 12,
    sitDownComplete = 13,
    crouchComplete = 14,
    pushupComplete = 15,
    hugComplete = 16,
    idleattackComplete = 17,
    walkattackComplete = 18,
};
