// The role component of a cop avatar: follows its record, and stays where it stood once dead.
#pragma once

#include "round/ZTAvatarRole.h"

class ZTCop : public ZTAvatarRole {
  public:
    int getCopBlood() const { return m_Blood; }
};
