// The team battle lobby's buttons: team choice, ready and start, refresh, and the worldwide team change.
#include "teambattle/LobbyButtonEvent.h"

#include "botbattle/PlayerLogic.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UILabel.h"
#include "teambattle/WVTMultiplayerManager.h"

// Turns a click into changes on the session's own player record, chosen by the button name set on
// the component. The plain team and start buttons hand the record to the shared lobby helpers,
// while the worldwide team buttons check the team counts first and may answer with a refusal text.
// A disabled button or an absent session makes the click do nothing.
void LobbyButtonEvent::OnClick() {
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!enabled() || !session) return;
    PlayerInfo& me = session->myPlayerInfo;
    // A change to a team may not leave the teams more unbalanced than they are.
    const auto changeTeam = [&](TeamType team, bool tooMany, const char* refusal) {
        // Tested before the balance, so pressing the button of one's own team shows no refusal
        // even when that team is the larger one.
        if (me.mTeam == team) return;
        if (tooMany) {
            if (cb::UILabel* tips = mTeamChangeTipsLabel.get()) tips->SetText(refusal);
            return;
        }
        // The record gets its new team first, so the repositioning and the team count sync both
        // run with it in place.
        me.mTeam = team;
        if (PlayerLogic* soldier = session->myPlayerLogic.get()) soldier->RandomPosition();
        session->SynTeamNumber();
    };
    switch (mButtonName) {
        case ButtonName::CopSelectButton:
        case ButtonName::RobberSelectButton:
            lobby::ChooseTeam(me,
                              mButtonName == ButtonName::CopSelectButton ? TeamType::Cop : TeamType::Robber);
            break;
        case ButtonName::StartButton:
            // "Quick Start" draws a team for the player.
            lobby::PressStart(me,
                              [] { return cb::Random::Range(0, 2) == 0 ? TeamType::Cop : TeamType::Robber; });
            break;
        case ButtonName::RefreshButton:
            session->InitMyPlayerInfo();
            session->keepSendingFlag = false;
            break;
        case ButtonName::WWStartButton:
            me.mConnnectStatus = ConnectStatus::WaitForOtherPlayers;
            break;
        case ButtonName::WWCopSelectButton:
            // With 3 cops and 2 robbers a robber asking for Cop is refused and keeps the old team.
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
    lobby::RegisterButtonNames();
    cb::RegisterComponent<LobbyButtonEvent>("LobbyButtonEvent")
        .Field("mButtonName", &LobbyButtonEvent::mButtonName)
        .Field("mTeamChangeTipsLabel", &LobbyButtonEvent::mTeamChangeTipsLabel);
}
