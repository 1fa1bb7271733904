// WVTBattleSession: the team battle session as the free-run soldier sees it.
#pragma once

#include <string>
#include <vector>

// The team battle session manager (`WVTMultiplayerManager`) derives from this class and carries
// these operations under their own names. The soldier sits below the session (the session reads
// the soldier every frame), so the soldier names only this surface and never includes the session.
// `mInstance` is set by the manager when it is created and cleared when it is destroyed (only if it
// still points to it); it is null in the bot battles.
class WVTBattleSession {
  public:
    virtual ~WVTBattleSession();

    static WVTBattleSession* mInstance;

    // True when some other player with this identifier is on the local player's team.
    virtual bool CheckIfInOneTeam(const std::string& targetId) = 0;
    // An addressed message to the players listed (only the first one acts on it).
    virtual void sendMessageToPeersAdapt(const std::vector<std::string>& peerIds,
                                         const std::string& gameObjectStr, const std::string& method,
                                         const std::string& param, bool reliably) = 0;
    // Posts "<local nickname> Kill <victim nickname>" to every screen in the room.
    virtual void BroadcastKillEventMessageOnlineAdapt(const std::string& killTargetId) = 0;
    // A chat line to every screen in the room.
    virtual void BroadcastMessageOnlineAdapt(const std::string& msg) = 0;
    virtual void WorldwideMultiplayerKillDataAdd(int addNum) = 0;
    virtual void LocalMultiplayerKillDataAdd(int addNum) = 0;

    // The session's `multiplayerMode`: 0 local Wi-Fi, 1 worldwide relay.
    virtual int MultiplayerModeValue() const = 0;
    // The local record's `mId` ("null" until the relay has given a member number).
    virtual std::string LocalPlayerId() const = 0;
    // The local record's team: 0 Nil, 1 Cop, 2 Robber.
    virtual int LocalTeamValue() const = 0;

  protected:
    WVTBattleSession() = default;
};
