// RoomNameInputSynInMenu: the room-name field of the menus kept in step with the saved room name;
// an emptied field shows the saved name again, so a room always has a name.
#pragma once

#include "platform/engine/Behaviour.h"

class RoomNameInputSynInMenu : public cb::Behaviour {
  public:
    void Start() override;
    void Update() override;
};
