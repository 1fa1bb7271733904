// The weapon display of a remote player's avatar: the one model of the record's hand-held item.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class GameObject;
}
class ZTPlayerInfo;

class ZTMillorPlayerWeaponSelect : public cb::Behaviour {
  public:
    // Written every frame by `ZTRobber`/`ZTCop` from the record: "hand" .. "valve"; empty at first.
    std::string weaponSelectName;
    // The name last shown.
    std::string tempWeaponName;
    // The six models of the hand set in use.
    cb::Ref<cb::GameObject> hand, sword, bow, club, ladder, valve;
    // The avatar's own record component (on the template).
    cb::Ref<ZTPlayerInfo> pInfo;

    void Start() override;
    void Update() override;

    // Shows exactly the model named `name`; false (and nothing changes) for any other name.
    bool ShowOnly(const std::string& name);
};
