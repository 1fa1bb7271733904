// The room session as the round rules see it: the state and operations of the session manager
// that the round controller, the local player and the spawn points read and call.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "round/ZTPlayerRecord.h"

namespace cb {
class GameObject;
}

// The session manager (`ZTMultiplayerManager`) derives from this class and so carries these
// members under their own names; the round reaches the live manager through `mInstance`, which
// the manager sets when it is created and clears when destroyed (only if it still points to it).
// The session sits above the round (it keeps records and drives the round's components), so the
// round names only this surface and never includes the session.
class ZTRoundSession {
  public:
    virtual ~ZTRoundSession();

    static ZTRoundSession* mInstance;

    // Length of a round in seconds: 900 at program start, set by the manager at every scene start.
    static float ZT_MAX_GAME_ROUND_TIME;

    // The local player object ("ExampleCharacter"), scene-set.
    cb::GameObject* myPlayerObj = nullptr;
    // The local record: the record component of `myPlayerObj` once the manager has initialised.
    ZTPlayerRecord* myPlayerInfo = nullptr;
    // Round phase: 255 before a host is known, 0 once known (portal shown), 1 in the arena.
    int mEDoorOpenOrClose = 255;
    // Seconds left in the round, never below 0.
    float mGameRoundTimeRest = 900.0f;
    // Set before the scene is reloaded for another round, so that leaving keeps the relay connection.
    bool isRestartNewRound = false;
    // Every known player has a result; set once, never cleared in the scene.
    bool mAllIsGameEnd = false;
    // Text messages waiting to be shown on the round screen, which takes them from the front.
    std::deque<std::string> mMessageList;

    // The relay connection is up (false for an unknown transport).
    virtual bool isConnectedAdapt() const = 0;
    // Scratch lists, cleared and refilled on every call; callers must not keep them across frames.
    // Records of occupied slots whose `mStatus` is Alive (never the local player).
    virtual const std::vector<ZTPlayerRecord*>& GetTmpLivePlayerInfoList() = 0;
    // Records of every occupied slot.
    virtual const std::vector<ZTPlayerRecord*>& GetTmpAllPlayerInfoList() = 0;
    // Avatars that exist and whose own record has an id other than "null" and `mStatus` Alive.
    virtual const std::vector<cb::GameObject*>& GetTmpPlayerAvatarList() = 0;
    // Stops the send loop (and every other delayed sequence of the manager).
    virtual void StopSynAction() = 0;
    // Opens or closes the current relay room to new members.
    virtual void SetRoomJoinableStatus(bool isOpen) = 0;
    // The stored nick name ("LocalMultiplayerNickName", default "New Player").
    virtual std::string GetMyNickName() = 0;
    // Appends to the local message list and sends the line to the room.
    virtual void BroadcastMessageOnline(const std::string& msg) = 0;
    // The local player has walked into the portal: tells the first listed other player and puts
    // this device into the round proper (`mEDoorOpenOrClose` = 1). The argument is not consulted.
    virtual void SetEntranceDoorState(bool open) = 0;
    // An addressed message to the listed players' devices, where `method` of `objectName` receives
    // `param` (the hand-held weapons send their hits this way). Without a room nothing is sent.
    virtual void sendMessageToPeersAdapt(const std::vector<std::string>& /*peerIds*/,
                                         const std::string& /*objectName*/, const std::string& /*method*/,
                                         const std::string& /*param*/, bool /*reliably*/) {}

  protected:
    ZTRoundSession() = default;
};
