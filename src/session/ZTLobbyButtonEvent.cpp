// The round lobby's buttons: role choice, start and cancel, refresh, and the worldwide layout's buttons.
#include "session/ZTLobbyButtonEvent.h"

#include "platform/engine/TypeRegistry.h"
#include "round/ZTRoundFrontEnd.h"
#include "session/ZTMultiplayerManager.h"

namespace {

using S = ZTConnectStatus;

// Raised through the director's event object (the director exposes this very event as `OnZTStart`).
void RaiseZTStart() {
    ZTRoundEvents::OnZTStart.Raise();
}

}  // namespace

void ZTLobbyButtonEvent::OnClick() {
    ZTMultiplayerManager* session = ZTMultiplayerManager::mInstance;
    if (!enabled() || !session) return;
    ZTPlayerRecord& me = *session->myPlayerInfo;
    switch (mButtonName) {
        case ButtonName::CopSelectButton:
        case ButtonName::RobberSelectButton:
            // Every player of a round is a robber, whichever role button is pressed.
            lobby::ChooseTeam(me, ZTTeamType::Robber);
            break;
        case ButtonName::StartButton:
            lobby::PressStart(me, [] { return ZTTeamType::Robber; });
            RaiseZTStart();
            if (showBanner) showBanner();
            break;
        case ButtonName::RefreshButton:
            session->Refresh();
            break;
        case ButtonName::WWStartButton:
            me.mConnnectStatus = S::WaitForOtherPlayers;
            RaiseZTStart();
            break;
        case ButtonName::WWCopSelectButton:
        case ButtonName::WWRobberSelectButton:
            me.mTeam = ZTTeamType::Robber;
            break;
        case ButtonName::Nil:
            break;
    }
}

void ZTLobbyButtonEvent::Register() {
    lobby::RegisterButtonNames();
    cb::RegisterComponent<ZTLobbyButtonEvent>("ZTLobbyButtonEvent")
        .Field("mButtonName", &ZTLobbyButtonEvent::mButtonName);
}
