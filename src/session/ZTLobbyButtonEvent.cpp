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

void PressStart(ZTPlayerRecord& me) {
    switch (me.mConnnectStatus) {
        case S::ConnectedToServer:
            me.mTeam = ZTTeamType::Robber;
            me.mConnnectStatus = S::WaitForOtherPlayers;
            break;
        case S::Ready:
            me.mConnnectStatus = S::WaitForOtherPlayers;
            break;
        case S::WaitForOtherPlayers:
            me.mConnnectStatus = S::Ready;
            break;
        default:
            break;
    }
    RaiseZTStart();
    if (ZTLobbyButtonEvent::showBanner) ZTLobbyButtonEvent::showBanner();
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
            if (me.mConnnectStatus != S::WaitForOtherPlayers) {
                me.mTeam = ZTTeamType::Robber;
                me.mConnnectStatus = S::Ready;
            }
            break;
        case ButtonName::StartButton:
            PressStart(me);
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
    using B = ButtonName;
    cb::RegisterEnum<B>({{"Nil", B::Nil},
                         {"CopSelectButton", B::CopSelectButton},
                         {"RobberSelectButton", B::RobberSelectButton},
                         {"StartButton", B::StartButton},
                         {"RefreshButton", B::RefreshButton},
                         {"WWStartButton", B::WWStartButton},
                         {"WWCopSelectButton", B::WWCopSelectButton},
                         {"WWRobberSelectButton", B::WWRobberSelectButton}});
    cb::RegisterComponent<ZTLobbyButtonEvent>("ZTLobbyButtonEvent")
        .Field("mButtonName", &ZTLobbyButtonEvent::mButtonName);
}
