// ZTLobbyButtonEvent: what a press of one round-lobby button does to the local record.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"
#include "session/LobbyWidgets.h"

class ZTLobbyButtonEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    // Set on the button; the WW buttons are those of the worldwide layout.
    using ButtonName = lobby::ButtonName;

    ButtonName mButtonName = ButtonName::Nil;
    // The banner advert's show, installed by the advertising part (nothing until then).
    static inline void (*showBanner)() = nullptr;

    // Runs the button's effect; ignored while the component is disabled or no session is live.
    void OnClick() override;

    static void Register();
};
