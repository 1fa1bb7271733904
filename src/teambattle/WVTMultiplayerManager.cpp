// The team battle session's life cycle, the local record, the send loop and the frame's work.
#include "teambattle/WVTMultiplayerManager.h"

#include <algorithm>
#include <cmath>

#include "botbattle/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "progress/UserDataKit.h"
#include "session/RoomLink.h"

// Maintains the local player's record and runs the session's frame. Awake takes the relay link and
// empties the player slots, Start subscribes and fills the record for the mode, and Update then
// checks time-outs, refreshes the record, enters the battle and settles the round clock before the
// other players' objects are updated. In cloud mode SendLoop sends the record through the relay;
// in local mode TeamPeerLink reads it from myPlayerInfo. In cloud mode keepSendingFlag marks a
// running loop, so code that stops the coroutines must clear it too.
WVTMultiplayerManager* WVTMultiplayerManager::mInstance = nullptr;

WVTMultiplayerManager::WVTMultiplayerManager() = default;

WVTMultiplayerManager::~WVTMultiplayerManager() {
    // The relay's callbacks capture this object and must not outlive it.
    Unsubscribe();
    if (mInstance == this) mInstance = nullptr;
}

void WVTMultiplayerManager::Awake() {
    mInstance = this;
    WVTBattleSession::mInstance = this;
    // A link set earlier is kept. The result may be null, which is why later uses test it.
    if (!link_) link_ = RoomLink::Current();
    FindSoldier();
    // One index means one player across the three arrays, so they are reset together.
    for (int i = 0; i < MAX_PLAYER_NUM; ++i) {
        otherPlayersInfoList[i] = PlayerInfo();
        otherPlayerObject[i] = nullptr;
        otherPlayerTimeOutCount[i] = 0;
    }
}

void WVTMultiplayerManager::FindSoldier() {
    // Makes a second call harmless: Awake tries first, and Start tries again only if that found
    // nothing.
    if (myPlayerLogic) return;
    if (cb::GameObject* soldier = cb::GameObject::Find(kSoldierObject))
        myPlayerLogic = soldier->GetComponent<PlayerLogic>();
}

void WVTMultiplayerManager::Start() {
    // The soldier may have been created after this component; every component exists by now.
    FindSoldier();
    Subscribe();
    if (multiplayerMode == MultiMode::CloudOnline)
        InitMyPlayerInfoOnline();
    else
        InitMyPlayerInfo();
    keepSendingFlag = false;
}

void WVTMultiplayerManager::OnDisable() {
    if (multiplayerMode == MultiMode::CloudOnline && link_) link_->Disconnect();
    StopAllCoroutines();
    // The loop has just been stopped; with the flag left set, no later frame would start another.
    keepSendingFlag = false;
    Unsubscribe();
}

void WVTMultiplayerManager::Subscribe() {
    // The relay belongs to the worldwide battles; on the local link nothing arrives through it.
    if (!link_ || subscribed_ || multiplayerMode != MultiMode::CloudOnline) return;
    callSub_ = link_->CallReceived.Subscribe([this](const cb::RemoteCall& call) { OnRemoteCall(call); });
    // Player ids are texts, so the number is converted the same way as in UpdateMyPlayerInfo: when
    // member 3 leaves, player "3" is removed.
    leftSub_ = link_->MemberLeft.Subscribe([this](int number) { RemovePlayer(std::to_string(number)); });
    subscribed_ = true;
}

void WVTMultiplayerManager::Unsubscribe() {
    // The flag lets both OnDisable and the destructor call this; the second call does nothing.
    if (!link_ || !subscribed_) return;
    link_->CallReceived.Unsubscribe(callSub_);
    link_->MemberLeft.Unsubscribe(leftSub_);
    subscribed_ = false;
}

// Each source may be missing, in which case the record keeps the values it had. Team and
// connection status are reset here, so a caller that wants others must set them afterwards.
void WVTMultiplayerManager::InitMyPlayerInfo() {
    if (myPlayerLogic) myPlayerInfo.mHp = myPlayerLogic->blood;
    if (myPlayerCharacterBody) {
        myPlayerInfo.mPosition = myPlayerCharacterBody->transform->position();
        myPlayerInfo.mBodyRotation = myPlayerCharacterBody->transform->rotation();
    }
    if (myPlayerCharacterGun) myPlayerInfo.mGunRotation = myPlayerCharacterGun->transform->rotation();
    myPlayerInfo.mTeam = TeamType::Nil;
    myPlayerInfo.mConnnectStatus = ConnectStatus::ConnectedToServer;
    using W = UserDataKit::Weapon_Type;
    myPlayerInfo.mGunLv_MP5KA4 = UserDataKit::GetWeaponLevel(W::AK);
    myPlayerInfo.mGunLv_STW25 = UserDataKit::GetWeaponLevel(W::M4);
    myPlayerInfo.mGunLv_Deagle = UserDataKit::GetWeaponLevel(W::Deagle);
    myPlayerInfo.mGunLv_M87T = UserDataKit::GetWeaponLevel(W::Rifle);
}

void WVTMultiplayerManager::InitMyPlayerInfoOnline() {
    // The id "null" stands for no player until UpdateMyPlayerInfo puts in the member number.
    // Starting from a fresh record also drops the previous battle's values.
    myPlayerInfo = PlayerInfo("null", GetMyNickName());
    InitMyPlayerInfo();
    keepSendingFlag = false;
    // The upper bound is exclusive, so the draw is 0 or 1. It has to come after InitMyPlayerInfo,
    // which sets the team to Nil.
    myPlayerInfo.mTeam = cb::Random::Range(0, 2) == 0 ? TeamType::Cop : TeamType::Robber;
    // A worldwide player enters the battle at once.
    myPlayerInfo.mConnnectStatus = ConnectStatus::InGame;
    // A running send loop ends here; the next frame starts a new one with the member number.
    StopAllCoroutines();
}

void WVTMultiplayerManager::Refresh() {
    InitMyPlayerInfo();
    keepSendingFlag = false;
}

void WVTMultiplayerManager::OnlineRefresh() {
    InitMyPlayerInfoOnline();
    keepSendingFlag = false;
}

void WVTMultiplayerManager::InitGameScene() {}

bool WVTMultiplayerManager::RelayUp() const {
    return link_ && link_->IsConnected();
}

// Never ends by itself. While the relay is down it skips the call but keeps waiting and trying, so
// sending resumes on reconnection; StopAllCoroutines is what ends it.
cb::Task WVTMultiplayerManager::SendLoop() {
    for (;;) {
        if (RelayUp()) {
            lineScratch_.clear();
            // Built anew for each send, so it carries the state of the latest frame.
            PlayerInfo::AppendPlayerInfoText(myPlayerInfo, lineScratch_);
            link_->Call("OtherPlayersInfoToLocationOnline", {lineScratch_}, false);
        }
        co_await cb::Seconds(kSendInterval);
    }
}

void WVTMultiplayerManager::UpdateMyPlayerInfo(bool mayStartSending) {
    if (myPlayerLogic) {
        const PlayerLogic& soldier = *myPlayerLogic;
        myPlayerInfo.mHp = soldier.blood;
        myPlayerInfo.mWeaponType = soldier.mWeaponType;
        myPlayerInfo.mStatus = soldier.mStatus;
        myPlayerInfo.mFirePointPos = soldier.mFirePointPos;
        myPlayerInfo.mKillNum = soldier.killedNum;
        myPlayerInfo.mDeadNum = soldier.deadNum;
    }
    if (myPlayerCharacterBody) {
        myPlayerInfo.mPosition = myPlayerCharacterBody->transform->position();
        myPlayerInfo.mBodyRotation = myPlayerCharacterBody->transform->rotation();
    }
    if (myPlayerCharacterGun) myPlayerInfo.mGunRotation = myPlayerCharacterGun->transform->rotation();

    // The id is a room member number, so sending waits for the room and not just for the
    // connection. In local mode the argument is false and the method only refreshes the record.
    if (!mayStartSending || keepSendingFlag || !link_ || !link_->IsConnected() || !link_->InRoom()) return;
    // Set before the loop starts, so that no record goes out under the id "null".
    myPlayerInfo.mId = std::to_string(link_->LocalMemberNumber());
    StartCoroutine(SendLoop());
    keepSendingFlag = true;
}

// Acts once per wait, because it moves the status on to InGame. A missing soldier skips the
// placement, not the entry.
void WVTMultiplayerManager::EnterBattleWhenWaiting() {
    if (myPlayerInfo.mConnnectStatus != ConnectStatus::WaitForOtherPlayers) return;
    if (PlayerLogic* soldier = myPlayerLogic.get()) {
        // Comes first, since the heading is worked out from the new position.
        soldier->RandomPosition();
        // Both sides' spawn points face a wall behind them: the soldier starts looking at the middle.
        const cb::Vector3 p = soldier->transform->position();
        // Within one unit of the middle the direction means little and the heading is left alone.
        // Otherwise a soldier at x 10, z 0 is turned to -90 degrees and looks along negative x.
        if (p.x * p.x + p.z * p.z > 1.0f)
            soldier->transform->SetEulerAngles({0.0f, std::atan2(-p.x, -p.z) * cb::Mathf::Rad2Deg, 0.0f});
    }
    myPlayerInfo.mConnnectStatus = ConnectStatus::InGame;
    if (mLobbyPanel) mLobbyPanel->SetActive(false);
}

void WVTMultiplayerManager::Update() {
    const int frame = cb::Time::frameCount();
    if (multiplayerMode == MultiMode::CloudOnline) {
        // The two modes count silence against different limits, so each branch passes its own.
        TimeOutCheck(kRelayTimeOutCount);
        UpdateMyPlayerInfo(true);
        if (frame % kRelayCheckFrames == 0) isRelayConnected = RelayUp();
    } else {
        TimeOutCheck(TIME_OUT_COUNT);
        UpdateMyPlayerInfo(false);
    }
    EnterBattleWhenWaiting();
    SynGameRoundTime();
    UpdateOtherPlayersObject();
    if (frame % kTeamCountFrames == 0) SynTeamNumber();
}

void WVTMultiplayerManager::SynGameRoundTime() {
    const float now = cb::Time::time();
    PlayerInfo& me = myPlayerInfo;
    if (me.mConnnectStatus == ConnectStatus::InGame) {
        me.mGameRoundTime = now - mGameRoundTimeStart;
    } else {
        me.mGameRoundTime = 0.0f;
        // Outside the battle the start mark moves along with the time, so the clock begins near
        // zero on entry.
        mGameRoundTimeStart = now;
    }
    // The longest-running clock in the room wins, so every device converges on it.
    float t = me.mGameRoundTime;
    // If the battle began at 100 and it is now 130, this device has 30. Another player reporting
    // 45 makes t 45, and the start mark moves back to 85.
    for (const PlayerInfo& other : otherPlayersInfoList) t = std::max(t, other.mGameRoundTime);
    me.mGameRoundTime = t;
    // The adopted clock becomes this device's own, so it runs on when the player who set it leaves.
    if (me.mConnnectStatus == ConnectStatus::InGame)
        mGameRoundTimeStart = std::min(mGameRoundTimeStart, now - t);
    // Never below zero. A player in the battle whose rest has reached zero no longer accepts
    // addressed hits and kills.
    mGameRoundTimeRest = std::max(0.0f, MAX_GAME_ROUND_TIME - t);
}

// Written to both places: the record carries the name to the other players, and the stored copy is
// what InitMyPlayerInfoOnline reads back.
void WVTMultiplayerManager::SetMyNickName(const std::string& name) {
    myPlayerInfo.mNickName = name;
    UserDataKit::SetMyNickName(name);
}

std::string WVTMultiplayerManager::GetMyNickName() const {
    return UserDataKit::GetMyNickName();
}
