// NickNameInputSynInMenu and RoomNameInputSynInMenu: a name field of the menus kept in step with the
// saved nickname or room name (cleaned by the saved-data facade).
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class NickNameInputSynInMenu : public cb::Behaviour {
  public:
    void Start() override;
    void Update() override;
};

// An emptied field shows the saved room name again: a room always has a name.
class RoomNameInputSynInMenu : public cb::Behaviour {
  public:
    void Start() override;
    void Update() override;
};
