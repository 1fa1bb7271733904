// NickNameInputSynInMenu: a nickname field of the menus kept in step with the saved nickname
// (underscores removed, word filter, first 16 characters, by the saved-data facade).
#pragma once

#include "platform/engine/Behaviour.h"

class NickNameInputSynInMenu : public cb::Behaviour {
  public:
    void Start() override;
    void Update() override;
};
