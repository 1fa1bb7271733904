// ZTMultiplayerManager: the round's room session: records, host election, round clock, avatars, messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/net/RelayTypes.h"
#include "round/ZTPlayerRecord.h"
#include "round/ZTRoundSession.h"

class RoomLink;

// The one component of a round scene that talks to the other players. It owns the local record (the
// `ZTPlayerInfo` of `myPlayerObj`) and a table of up to 20 other players, sends the local record every
// 0.2 s over the room link, elects the host, runs the round clock common to the room, keeps the
// avatars and carries addressed messages. The round reaches it as `ZTRoundSession::mInstance`.
class ZTProp;

class ZTMultiplayerManager : public cb::Behaviour, public ZTRoundSession {
  public:
    static ZTMultiplayerManager* mInstance;

    static constexpr int ZT_MAX_PLAYER_NUM = 20;
    // Frames of silence after which a player is dropped on the local link; the relay uses 900.
    static constexpr int ZT_TIME_OUT_COUNT = 300;
    static constexpr int kRelayTimeOutCount = 900;
    // Frames between checks that the elected host still claims the role.
    static constexpr int kServerCheckFrames = 16;
    static constexpr float kSendInterval = 0.2f;
    // Seconds a newly chosen host has to claim the role in its record before the room elects again.
    static constexpr float kHostClaimGrace = 2.0f;

    std::string mVersion = "1.0";
    std::array<ZTPlayerRecord, ZT_MAX_PLAYER_NUM> otherPlayersInfoList;
    cb::Prefab copAvatarTemplate;
    cb::Prefab robberAvatarTemplate;
    std::array<cb::Ref<cb::GameObject>, ZT_MAX_PLAYER_NUM> otherPlayerObject;
    float mGameRoundTimeStart = 0.0f;
    std::array<int, ZT_MAX_PLAYER_NUM> otherPlayerTimeOutCount{};
    bool keepSendingFlag = false;
    cb::Ref<cb::GameObject> mLobbyPanel;
    std::string serverPeerId = "null";
    ZTMultiMode multiplayerMode = ZTMultiMode::CloudOnline;
    std::vector<std::string> tmpPlayerList;
    std::vector<ZTPlayerRecord*> tmpPlayerInfoList;
    std::vector<cb::GameObject*> tmpPlayerAvatarList;
    bool mAutoSelectServer = true;
    bool isRelayConnected = true;

    ZTMultiplayerManager();
    ~ZTMultiplayerManager() override;

    // The room link used by this manager; the run's link (`RoomLink::Current()`) unless one is set
    // before the component awakes (tests).
    void UseRoomLink(RoomLink* link) { link_ = link; }
    RoomLink* roomLink() const { return link_; }
    // The local player object, as the scene sets it; before the component awakes.
    void SetPlayerObject(cb::GameObject* player) { playerObjRef_ = player; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Remote calls, as the other devices make them.
    void OtherPlayersInfoToLocation(const std::string& param);
    void ServerGameInfoToLocation(const std::string& state);
    void AddMessageOnline(const std::string& msg);
    // The receiving end of an addressed message. `senderId` is the member number the relay stamped on
    // the call; only the methods the round names for each object are invoked.
    void TransOnlineMessageToObject(const std::vector<std::string>& peerIds, const std::string& objectName,
                                    const std::string& method, const std::string& param, bool reliably,
                                    const std::string& senderId);

    void sendMessageToPeersAdapt(const std::vector<std::string>& peerIds, const std::string& objectName,
                                 const std::string& method, const std::string& param, bool reliably) override;
    void BroadcastMessageOnline(const std::string& msg) override;

    void Refresh();
    void InitMyPlayerInfo();
    void AddPlayer(const std::string& peerId);
    void RemovePlayer(const std::string& peerId);
    void TimeOutCheckLoop();
    void SynGameRoundTimeLocal();
    void UpdateOtherPlayersObject();
    void ServerPlayerAutoSelect();
    bool ServerSelectExceptionChk() const;
    void GameCheckAllIsGameEnd();

    void SetServerPlayer(const std::string& id);
    void SetEntranceDoorState(bool open) override;
    void SetEntranceDoorOpenOrClose(const std::string& ignored);
    void SetRoomJoinableStatus(bool isOpen) override;
    void StopSynAction() override;
    bool isConnectedAdapt() const override;
    void SetMyNickName(const std::string& name);
    std::string GetMyNickName() override;

    const std::vector<std::string>& GetTmpPlayerList();
    const std::vector<ZTPlayerRecord*>& GetTmpAllPlayerInfoList() override;
    const std::vector<ZTPlayerRecord*>& GetTmpLivePlayerInfoList() override;
    const std::vector<cb::GameObject*>& GetTmpPlayerAvatarList() override;

    // Local peer link notices (LocalWiFi), delivered by method name.
    void onPeerConnected(const std::string& peerId);
    void onPeerDisconnect(const std::string& peerId);
    void receivedConnectionRequestFromPeer(const std::string& peerId);
    void peerBecameAvailable(const std::string& peerId);
    void peerBecameUnavailable(const std::string& peerId);
    void onPeerPickerCanceled(const std::string& peerId);
    void onPeerConnectedForVoiceChat(const std::string& peerId);
    void onPeerDisconnectedFromVoiceChat(const std::string& peerId);

    // World events raised on this device (the hub `ZTSynEvent`): applied at once on the host,
    // sent to the host as a request on a client.
    void OnValveEnableProcess(ZTValveID vId);
    void OnValveKnockProcess(ZTValveID vId);
    void OnLadderEnableProcess(ZTLadderID lId);
    void OnPropBoxOpenProcess(ZTPropBoxID pbId);
    void OnPropCreateProcess(ZTProp* prop);
    void OnPropDestroyRequest(ZTProp* prop);
    // The requests as they reach the host: the id (or the prop type and position), "@", the requester.
    void OnValveEnableProcessStr(const std::string& param);
    void OnValveKnockProcessStr(const std::string& param);
    void OnLadderEnableProcessStr(const std::string& param);
    void OnPropBoxOpenProcessStr(const std::string& param);
    void OnPropCreateProcessStr(const std::string& param);
    void OnPropDestroyRequestStr(const std::string& param);
    // A pick-up answer must come from the host once one is known; other methods pass here (a
    // world-event request is checked by its receiver against the sender).
    bool IsWorldEventFromItsSender(const std::string& method, const std::string& senderId) const;
    // Whether the member is the host this device knows (elected, or claiming it in its record).
    bool IsHostMember(const std::string& senderId) const;

    // Whether an addressed message may invoke `method` on the object named `objectName` here.
    bool IsAddressedMethodAllowed(const std::string& objectName, const std::string& method) const;

    static void Register();

  private:
    cb::Task SendLoop();
    void OnRemoteCall(const cb::RemoteCall& call);
    void OnMemberLeft(int number);
    void OnConnectionLost();
    void BecomeRobberInRound();
    void OpenPortalPhase();
    std::string LocalId() const;
    bool IsHost() const;
    void SubscribeWorldEvents();
    void UnsubscribeWorldEvents();
    void SendRequestToHost(const std::string& method, const std::string& param);
    std::string RequestText(int id) const;
    void SendGameInfoIfHost();
    // Becoming the host: the last world state received from the previous host is applied again.
    void TakeOverWorld();
    void ReceiveGameInfo(const std::string& state, const std::string& senderId);
    bool RequesterIsSender(const std::string& param) const;

    ZTPlayerRecord ownRecord_;  // the local record until the player object's record is found
    cb::Ref<cb::GameObject> playerObjRef_;
    RoomLink* link_ = nullptr;
    bool linkSet_ = false;
    std::uint64_t callSub_ = 0;
    std::uint64_t leftSub_ = 0;
    std::uint64_t lostSub_ = 0;
    // The relay-stamped sender of the addressed message being delivered; empty otherwise.
    std::string requestSenderId_;
    // When this device last chose a host (game time).
    float electedAt_ = -1000.0f;
    // The last world-state line applied from the host, kept until this device takes over as host.
    std::string lastWorldState_;
};
