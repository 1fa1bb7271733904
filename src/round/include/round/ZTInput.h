// The flags through which the round screen's buttons reach the local player's controls and weapons.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

// The round screen sets the flags; the controls and weapons read and clear them.
class ZTInput : public cb::Behaviour {
  public:
    static ZTInput* mInstance;

    bool m_bFire = false;
    bool m_bJump = false;
    bool m_bUse = false;
    bool m_bSwitch = false;
    bool m_bRun = false;
    std::string m_PropIconName;

    void Awake() override { mInstance = this; }
    void OnDestroy() override {
        if (mInstance == this) mInstance = nullptr;
    }
};
