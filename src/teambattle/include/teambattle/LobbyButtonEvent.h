// LobbyButtonEvent: what a press of one team battle lobby button does to the local record.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"
#include "session/LobbyWidgets.h"

namespace cb {
class UILabel;
}

class LobbyButtonEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    // The round lobby's buttons, by the same names and values.
    using ButtonName = lobby::ButtonName;

    ButtonName mButtonName = ButtonName::Nil;
    // Shows why a team change was refused.
    cb::Ref<cb::UILabel> mTeamChangeTipsLabel;

    // Runs the button's effect; ignored while the component is disabled or no session is live.
    void OnClick() override;

    static void Register();
};
