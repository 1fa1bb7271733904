// WVTMultiplayerManager: the team battle session: records, silence time-outs, battle clock, team
// counts, avatars, addressed messages, kill notices and the saved kill statistics.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "botbattle/WVTBattleSession.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/net/RelayTypes.h"
#include "teambattle/PlayerInfo.h"

class PlayerLogic;
class RoomLink;

// The one component of a team battle scene that talks to the other players. It owns the local
// record, filled every frame from the local soldier, and a table of up to 20 other players. On the
// worldwide relay (CloudOnline) it sends the local record five times a second; on the local link
// (LocalWiFi) it sends nothing and the link delivers records and notices by method name.
class WVTMultiplayerManager : public cb::Behaviour, public WVTBattleSession {
  public:
    static WVTMultiplayerManager* mInstance;

    static constexpr int MAX_PLAYER_NUM = 20;
    // Frames of silence after which a player is dropped on the local link; the relay uses 900.
    static constexpr int TIME_OUT_COUNT = 300;
    static constexpr int kRelayTimeOutCount = 900;
    static constexpr float MAX_GAME_ROUND_TIME = 600.0f;
    static constexpr float kSendInterval = 0.2f;
    static constexpr int kRelayCheckFrames = 64;
    static constexpr int kTeamCountFrames = 32;
    // The local soldier's object, where every addressed message goes.
    static constexpr const char* kSoldierObject = "ExampleCharacter";

    PlayerInfo myPlayerInfo;
    std::array<PlayerInfo, MAX_PLAYER_NUM> otherPlayersInfoList;
    // Avatars of team Cop and team Robber; each carries a `NetPlayerController`.
    cb::Prefab copAvatarTemplate;
    cb::Prefab robberAvatarTemplate;
    std::array<cb::Ref<cb::GameObject>, MAX_PLAYER_NUM> otherPlayerObject;
    // Frames since slot i's last record.
    std::array<int, MAX_PLAYER_NUM> otherPlayerTimeOutCount{};
    // The local soldier's body and gun (scene-set objects; their transforms are read).
    cb::Ref<cb::GameObject> myPlayerCharacterBody;
    cb::Ref<cb::GameObject> myPlayerCharacterGun;
    cb::Ref<PlayerLogic> myPlayerLogic;
    bool keepSendingFlag = false;
    cb::Ref<cb::GameObject> mLobbyPanel;
    // Local time at which this device's battle clock started.
    float mGameRoundTimeStart = 0.0f;
    float mGameRoundTimeRest = MAX_GAME_ROUND_TIME;
    // Text messages waiting to be shown; the battle screen takes them from the front.
    std::deque<std::string> mMessageList;
    MultiMode multiplayerMode = MultiMode::CloudOnline;
    // Players per team, the local player included.
    int mCopTeamPlayers = 0;
    int mRobberTeamPlayers = 0;
    // The relay connection state, refreshed every 64th frame in CloudOnline mode.
    bool isRelayConnected = true;

    // Carries addressed messages over the local peer link (LocalWiFi). Hits and kills of a local
    // battle would otherwise never reach the other devices; unset, nothing is sent on that link.
    using LocalAddressedSender =
        std::function<void(const std::vector<std::string>& peerIds, const std::string& gameObjectStr,
                           const std::string& method, const std::string& param)>;
    LocalAddressedSender localAddressedSender;

    WVTMultiplayerManager();
    ~WVTMultiplayerManager() override;

    // The room link used by this manager; the run's link (`RoomLink::Current()`) unless one is set
    // before the component awakes (tests).
    void UseRoomLink(RoomLink* link) { link_ = link; }
    RoomLink* roomLink() const { return link_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // --- Remote calls and addressed messages ---
    void sendMessageToPeersAdapt(const std::vector<std::string>& peerIds, const std::string& gameObjectStr,
                                 const std::string& method, const std::string& param, bool reliably) override;
    // The receiving end of an addressed message. `senderId` is the member number the relay stamped
    // on the call. Only the soldier's "PlayerDamageStrOnline" and "AddOneKill" may be invoked, and
    // only when the id the message names (the attacker of a hit, the victim of a kill) is the sender,
    // and none once this device's battle clock has run out.
    void TransMessageToObject(const std::vector<std::string>& peerIds, const std::string& gameObjectStr,
                              const std::string& method, const std::string& param, bool reliably,
                              const std::string& senderId);
    // Whether an addressed message may invoke `method` on the object named `gameObjectStr` here.
    static bool IsAddressedMethodAllowed(const std::string& gameObjectStr, const std::string& method);
    void BroadcastMessageOnline(const std::string& msg);
    void AddMessageOnline(const std::string& msg);
    void BroadcastKillEventMessageOnlineAdapt(const std::string& killTargetId) override;

    // --- Teams and the start of the battle ---
    bool CheckIfInOneTeam(const std::string& targetId) override;
    bool CheckIfGameCanStart() const;
    void SynTeamNumber();

    // --- The local record ---
    void InitMyPlayerInfo();
    void InitMyPlayerInfoOnline();
    void Refresh();
    void OnlineRefresh();
    void SetMyNickName(const std::string& name);
    std::string GetMyNickName() const;
    void InitGameScene();

    // --- The table of other players ---
    void AddPlayer(const std::string& peerId);
    void RemovePlayer(const std::string& peerId);
    // A record from the relay: an unknown player's first record claims a slot.
    void OtherPlayersInfoToLocationOnline(const std::string& param);
    // A record from the local link: records of unknown players are ignored.
    void OtherPlayersInfoToLocation(const std::string& param);

    // --- Saved kill statistics ("WorldwideMultiplayerKill", "LocalMultiplayerKill") ---
    void WorldwideMultiplayerKillDataAdd(int addNum) override;
    void LocalMultiplayerKillDataAdd(int addNum) override;
    int GetWorldwideMultiplayerKillData() const;
    int GetLocalMultiplayerKillData() const;

    // --- The soldier's view of the session ---
    int MultiplayerModeValue() const override { return static_cast<int>(multiplayerMode); }
    void BroadcastMessageOnlineAdapt(const std::string& msg) override { BroadcastMessageOnline(msg); }
    std::string LocalPlayerId() const override { return myPlayerInfo.mId; }
    int LocalTeamValue() const override { return static_cast<int>(myPlayerInfo.mTeam); }

    // --- Local peer link notices (LocalWiFi), delivered by method name ---
    void onPeerConnected(const std::string& peerId);
    void onPeerDisconnect(const std::string& peerId);
    void receivedConnectionRequestFromPeer(const std::string& peerId);
    void peerBecameAvailable(const std::string& peerId);
    void peerBecameUnavailable(const std::string& peerId);
    void onPeerConnectedForVoiceChat(const std::string& peerId);
    void onPeerDisconnectedFromVoiceChat(const std::string& peerId);
    void onPeerPickerCanceled();
    void receivedRawBytes(const std::string& bytes);

    static void Register();

  private:
    cb::Task SendLoop();
    void OnRemoteCall(const cb::RemoteCall& call);
    void Subscribe();
    void Unsubscribe();
    void ReceiveRecord(const std::string& param, bool claimSlot, const std::string* relaySender);
    void TimeOutCheck(int limit);
    void UpdateMyPlayerInfo(bool mayStartSending);
    void EnterBattleWhenWaiting();
    void SynGameRoundTime();
    void UpdateOtherPlayersObject();
    bool RelayUp() const;
    void FindSoldier();

    RoomLink* link_ = nullptr;
    bool subscribed_ = false;
    std::uint64_t callSub_ = 0;
    std::uint64_t leftSub_ = 0;
    std::string lineScratch_;
};
