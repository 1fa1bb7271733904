// The end of a team battle on the battle screen, and the scoreboard button.
#include "teambattle/TeamBattleEnd.h"

#include "botbattle/Game.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UILabel.h"
#include "teambattle/LobbyDataReader.h"
#include "teambattle/WVTMultiplayerManager.h"

// Ends the battle in two steps run from Update. When the round time is used up, the game is paused
// and the scoreboard opens; after a settling time the kills are added up per team, the winner is
// named and the board is frozen. The flag for the first step and the result text for the second
// keep each from running twice. The scoreboard button shows or hides its panel independently of
// this.
std::string TeamBattleEnd::ResultText(int cops, int robbers) {
    if (cops > robbers) return "Cops win";
    if (robbers > cops) return "Robbers win";
    return "Draw";
}

// Both totals start again from zero, so calling it repeatedly does not add up. Kills of a player
// on neither team count for nobody.
void TeamBattleEnd::CountKills(const WVTMultiplayerManager& session, int& cops, int& robbers) {
    cops = robbers = 0;
    const auto add = [&](const PlayerInfo& r) {
        if (r.mTeam == TeamType::Cop) cops += r.mKillNum;
        if (r.mTeam == TeamType::Robber) robbers += r.mKillNum;
    };
    add(session.myPlayerInfo);
    // The list also holds free slots, marked by the id "null", and players not in the game; both
    // are left out. The player's own record is added without this check.
    for (const PlayerInfo& other : session.otherPlayersInfoList)
        if (other.mId != "null" && other.mConnnectStatus == ConnectStatus::InGame) add(other);
}

void TeamBattleEnd::Update() {
    const WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!session) return;
    if (!ended) {
        // Time alone is not enough: a player who is not in the game also has no battle to end.
        if (session->myPlayerInfo.mConnnectStatus != ConnectStatus::InGame ||
            session->mGameRoundTimeRest > 0.0f)
            return;
        ended = true;
        endedAt_ = cb::Time::time();
        // The soldier and its gun stand still from here; the session keeps running.
        if (Game::mInstance) Game::mInstance->PauseState = true;
        if (cb::GameObject* panel = scoreboardPanel.get()) panel->SetActive(true);
        if (cb::UILabel* label = resultLabel.get()) label->SetText("Time is up");
        return;
    }
    // The result text is never empty once set, so it doubles as the mark that the count is done.
    // Kills that reach the session's records during the wait are still counted.
    if (!result.empty() || cb::Time::time() - endedAt_ < kSettleSeconds) return;
    CountKills(*session, copKills, robberKills);
    result = ResultText(copKills, robberKills);
    // The board stays as the battle ended: players who leave afterwards keep their rows.
    if (cb::GameObject* panel = scoreboardPanel.get())
        for (LobbyDataReader* reader : panel->GetComponentsInChildren<LobbyDataReader>(true))
            reader->SetEnabled(false);
    if (cb::UILabel* label = resultLabel.get())
        label->SetText(result + "   Cop " + std::to_string(copKills) + " : " + std::to_string(robberKills) +
                       " Robber");
}

void TeamScoreboardButton::OnClick() {
    // Flips the panel's own active state; a disabled button or a panel that is not set ignores the
    // click.
    if (cb::GameObject* p = panel.get(); p && enabled()) p->SetActive(!p->activeSelf());
}

void TeamBattleEnd::Register() {
    cb::RegisterComponent<TeamBattleEnd>("TeamBattleEnd")
        .Field("scoreboardPanel", &TeamBattleEnd::scoreboardPanel)
        .Field("resultLabel", &TeamBattleEnd::resultLabel);
    cb::RegisterComponent<TeamScoreboardButton>("TeamScoreboardButton")
        .Field("panel", &TeamScoreboardButton::panel);
}
