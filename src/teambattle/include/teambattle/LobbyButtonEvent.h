// LobbyButtonEvent: what a press of one team battle lobby button does to the local record.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {
class UILabel;
}

class LobbyButtonEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class ButtonName : int {
        Nil = 0,
        CopSelectButton = 1,
        RobberSelectButton = 2,
        StartButton = 3,
        RefreshButton = 4,
        WWStartButton = 5,
        WWCopSelectButton = 6,
        WWRobberSelectButton = 7,
    };

    ButtonName mButtonName = ButtonName::Nil;
    // Shows why a team change was refused.
    cb::Ref<cb::UILabel> mTeamChangeTipsLabel;

    // Runs the button's effect; ignored while the component is disabled or no session is live.
    void OnClick() override;

    static void Register();
};
