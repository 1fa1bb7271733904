// What the ladder latch needs from a ladder standing in a wall.
#pragma once

#include "platform/engine/Math.h"

// A ladder component (`ZTLadder`) derives from this next to `cb::Behaviour`, so the latch of the
// local player can take it from the collider it touches without knowing the prop rules.
class ZTClimbable {
  public:
    virtual ~ZTClimbable();
    // The ladder's `climbDirection`: the way up along the ladder, in world space.
    virtual cb::Vector3 ClimbDirection() const = 0;
    // The ladder's `ZTProp.m_Propstate` is PropInWall: only a ladder set in a wall can be climbed.
    virtual bool IsInWall() const = 0;
};
