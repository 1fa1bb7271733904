// LobbyDataReader: one live label or button face of the team battle lobby, refreshed every frame;
// NickNameInputSyn: the battle scene's nickname field kept in step with the session.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "session/LobbyWidgets.h"

namespace cb {
class UILabel;
}

class WVTMultiplayerManager;

class LobbyDataReader : public cb::Behaviour {
  public:
    enum class DataName : int {
        Nil = 0,
        ServerConnectedNum = 1,
        CopSelectButton = 2,
        RobberSelectButton = 3,
        StartButton = 4,
        MyStatusLabel = 5,
        PlayerList = 6,
        GameRoundTimeRest = 7,
        PlayerListInGame = 8,
        WWServerConnectedNum = 9,
        WWStartButton = 10,
        WWPlayerList = 11,
    };
    static constexpr int kLabelCount = lobby::kLabelCount;
    // Scoreboard rows per team: Cop on labels 1..10, Robber on 11..20.
    static constexpr int kTeamRows = lobby::kColumnSize;

    DataName mData = DataName::Nil;
    lobby::StatusLabels mPlayersStatus;

    void Start() override;
    void Update() override;

    // "nick : Kill-k | Dead-d".
    static std::string ScoreRow(const std::string& nickName, int kills, int deaths);

    static void Register();

  private:
    void ShowPlayerList(const WVTMultiplayerManager& session);
    void ShowScoreboard(const WVTMultiplayerManager& session);
};

class NickNameInputSyn : public cb::Behaviour {
  public:
    // The label of the field; the object's own (or first child's) label when not set.
    cb::Ref<cb::UILabel> myLabel;

    void Start() override;
    void Update() override;

    static void Register();

  private:
    std::string lastSaved_;
    bool pushed_ = false;
};
