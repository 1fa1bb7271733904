// ZTLobbyDataReader: one live label or button face of the round lobby, refreshed every frame.
#pragma once

#include "platform/engine/Behaviour.h"
#include "session/LobbyWidgets.h"

// A forward declaration is enough, as the session is only passed by reference here.
class ZTMultiplayerManager;

class ZTLobbyDataReader : public cb::Behaviour {
  public:
    // The templates in `lobby` use these enumerators by name, so a rename must be made there too.
    // ShowCommonWidget returns false for the role buttons, the player lists and IsServer, which
    // leaves those to this class.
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
    // Taken from `lobby` so that they stay in step with the size of `mPlayersStatus`.
    static constexpr int kLabelCount = lobby::kLabelCount;
    static constexpr int kColumnSize = lobby::kColumnSize;

    DataName mData = DataName::Nil;
    lobby::StatusLabels mPlayersStatus;

    void Start() override;
    void Update() override;

    static void Register();

  private:
    void ShowRoleButton(bool selected);
    void ShowPlayerList(const ZTMultiplayerManager& session);
    void ShowPlayerListInGame(const ZTMultiplayerManager& session);
    void ShowWWPlayerList(const ZTMultiplayerManager& session);
};
