// The team battle lobby's buttons: team choice, ready and start, refresh, and the worldwide team change.
#include "teambattle/LobbyButtonEvent.h"

#include "botbattle/PlayerLogic.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UILabel.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

using S = ConnectStatus;

void PressStart(PlayerInfo& me) {
    switch (me.mConnnectStatus) {
        case S::ConnectedToServer:
            // "Quick Start": a team is drawn for the player.
            me.mTeam = cb::Random::Range(0, 2) == 0 ? TeamType::Cop : TeamType::Robber;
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
}

}  // namespace

void LobbyButtonEvent::OnClick() {
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!enabled() || !session) return;
    PlayerInfo& me = session->myPlayerInfo;
    // A change to a team may not leave the teams more unbalanced than they are.
    const auto changeTeam = [&](TeamType team, bool tooMany, const char* refusal) {
        if (me.mTeam == team) return;
        if (tooMany) {
            if (cb::UILabel* tips = mTeamChangeTipsLabel.get()) tips->SetText(refusal);
            return;
        }
        me.mTeam = team;
        if (PlayerLogic* soldier = session->myPlayerLogic.get()) soldier->RandomPosition();
        session->SynTeamNumber();
    };
    switch (mButtonName) {
        case ButtonName::CopSelectButton:
        case ButtonName::RobberSelectButton:
            if (me.mConnnectStatus != S::WaitForOtherPlayers) {
                me.mTeam = mButtonName == ButtonName::CopSelectButton ? TeamType::Cop : TeamType::Robber;
                me.mConnnectStatus = S::Ready;
            }
            break;
        case ButtonName::StartButton:
            PressStart(me);
            break;
        case ButtonName::RefreshButton:
            session->InitMyPlayerInfo();
            session->keepSendingFlag = false;
            break;
        case ButtonName::WWStartButton:
            me.mConnnectStatus = S::WaitForOtherPlayers;
            break;
        case ButtonName::WWCopSelectButton:
            changeTeam(TeamType::Cop, session->mCopTeamPlayers > session->mRobberTeamPlayers,
                       "Change team error: too many cops!");
            break;
        case ButtonName::WWRobberSelectButton:
            changeTeam(TeamType::Robber, session->mRobberTeamPlayers > session->mCopTeamPlayers,
                       "Change team error: too many robbers!");
            break;
        case ButtonName::Nil:
            break;
    }
}

void LobbyButtonEvent::Register() {
    using B = ButtonName;
    cb::RegisterEnum<B>({{"Nil", B::Nil},
                         {"CopSelectButton", B::CopSelectButton},
                         {"RobberSelectButton", B::RobberSelectButton},
                         {"StartButton", B::StartButton},
                         {"RefreshButton", B::RefreshButton},
                         {"WWStartButton", B::WWStartButton},
                         {"WWCopSelectButton", B::WWCopSelectButton},
                         {"WWRobberSelectButton", B::WWRobberSelectButton}});
    cb::RegisterComponent<LobbyButtonEvent>("LobbyButtonEvent")
        .Field("mButtonName", &LobbyButtonEvent::mButtonName)
        .Field("mTeamChangeTipsLabel", &LobbyButtonEvent::mTeamChangeTipsLabel);
}
