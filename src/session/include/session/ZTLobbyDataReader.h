// ZTLobbyDataReader: one live label or button face of the round lobby, refreshed every frame.
#pragma once

#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UILabel;
}

class ZTMultiplayerManager;

class ZTLobbyDataReader : public cb::Behaviour {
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
        IsServer = 12,
    };
    static constexpr int kLabelCount = 20;
    static constexpr int kColumnSize = 10;

    DataName mData = DataName::Nil;
    std::array<cb::Ref<cb::UILabel>, kLabelCount> mPlayersStatus;

    void Start() override;
    void Update() override;

    static void Register();

  private:
    void ShowRoleButton(bool selected);
    void ShowStartButton(ZTMultiplayerManager& session);
    void ShowMyStatus(ZTMultiplayerManager& session);
    void ShowPlayerList(ZTMultiplayerManager& session);
    void ShowRoundTime(ZTMultiplayerManager& session);
    void ShowPlayerListInGame(ZTMultiplayerManager& session);
    void ShowWWPlayerList(ZTMultiplayerManager& session);
    void SetOwnText(const std::string& text);
    void SetChildText(const std::string& text);
    void ClearLabels();
};
