// RoomFilterCheckBox: the room filter boxes of the worldwide list, exclusive; a change rebuilds the list.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {
class UIToggle;
}
class WVTConnectMenu;

class RoomFilterCheckBox : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    std::vector<cb::Ref<cb::UIToggle>> otherPlayerNumChkList;

    void Start() override;
    void OnClick() override;

  private:
    WVTConnectMenu* connectMenu_ = nullptr;
};
