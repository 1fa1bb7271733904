// ZTLobbyButtonEvent: what a press of one round-lobby button does to the local record.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class ZTLobbyButtonEvent : public cb::Behaviour, public cb::UIEventReceiver {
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
    // The banner advert's show, installed by the advertising part (nothing until then).
    static inline void (*showBanner)() = nullptr;

    // Runs the button's effect; ignored while the component is disabled or no session is live.
    void OnClick() override;

    static void Register();
};
