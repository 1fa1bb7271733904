// TeamBattleEnd: the battle screen's end of a team battle: when the common clock runs out the
// soldier stops, the scoreboard comes up and, once the last shots have landed, the result of the
// teams' kills. TeamScoreboardButton: shows and hides the scoreboard during the battle.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {
class GameObject;
class UILabel;
}  // namespace cb

class WVTMultiplayerManager;

class TeamBattleEnd : public cb::Behaviour {
  public:
    // Hits and kill notices still on their way when the clock ran out land within this time.
    static constexpr float kSettleSeconds = 3.0f;

    cb::Ref<cb::GameObject> scoreboardPanel;
    cb::Ref<cb::UILabel> resultLabel;

    bool ended = false;
    // "Cops win", "Robbers win" or "Draw"; empty until the result is settled.
    std::string result;
    int copKills = 0;
    int robberKills = 0;

    void Update() override;

    // The result of the teams' kill totals.
    static std::string ResultText(int copKills, int robberKills);
    // Kills per team over the local record and every player in the battle.
    static void CountKills(const WVTMultiplayerManager& session, int& cops, int& robbers);

    static void Register();

  private:
    float endedAt_ = 0.0f;
};

class TeamScoreboardButton : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    cb::Ref<cb::GameObject> panel;
    void OnClick() override;
};
