// The role component of a robber avatar: follows its record, and lies at the dead position once dead.
#pragma once

#include "platform/engine/Math.h"
#include "round/ZTAvatarRole.h"

class ZTRobber : public ZTAvatarRole {
  public:
    // Position of the scene object "SpawnPosition/PositionDead", read when created.
    cb::Vector3 m_DeadPositon{0.0f, 0.0f, 0.0f};

    void Awake() override;
    int getRobberBlood() const { return m_Blood; }

  protected:
    void WhileDead() override;
};
