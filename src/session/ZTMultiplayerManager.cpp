// The session manager's life cycle, send loop, table of other players and the frame's work.
#include "session/ZTMultiplayerManager.h"

#include <algorithm>

#include "SessionSavedData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "round/ZTPlayerInfo.h"
#include "session/PeerRoomLink.h"
#include "session/RoomLink.h"

// Keeps one device's view of a multiplayer round: its own record, a fixed table of the other
// players and a round clock derived from both. Awake picks the link and clears the table, Start
// subscribes to the link and begins sending, and Update does the work of each frame. Outgoing
// state leaves through a repeating coroutine as text lines, while incoming calls enter through
// OnRemoteCall, which checks their arguments and hands them to the table, the message list or the
// world-event code. A table slot whose mId is the text "null" is free, and loops over the table
// rely on that marker.
ZTMultiplayerManager* ZTMultiplayerManager::mInstance = nullptr;

ZTMultiplayerManager::ZTMultiplayerManager() {
    // Points at a record from the first moment, because later code uses myPlayerInfo without
    // testing it for null.
    myPlayerInfo = &ownRecord_;
}

ZTMultiplayerManager::~ZTMultiplayerManager() {
    // The handlers capture this, so a subscription left behind would call into a destroyed object.
    // After OnDisable linkSet_ is false and nothing is unsubscribed twice.
    if (link_ && linkSet_) {
        link_->CallReceived.Unsubscribe(callSub_);
        link_->MemberLeft.Unsubscribe(leftSub_);
        link_->ConnectionLost.Unsubscribe(lostSub_);
    }
    // A newer manager may have put itself here in its own Awake; its pointer must survive the end
    // of this one.
    if (mInstance == this) mInstance = nullptr;
}

void ZTMultiplayerManager::Awake() {
    mInstance = this;
    ZTRoundSession::mInstance = this;
    // The local round plays over the peer link of the run, the worldwide one over the relay.
    if (!link_)
        link_ = multiplayerMode == ZTMultiMode::LocalWiFi && PeerRoomLink::Local() ? PeerRoomLink::Local()
                                                                                   : RoomLink::Current();
    // A player object set beforehand wins; the search by name runs only while the pointer is still
    // empty.
    if (playerObjRef_) myPlayerObj = playerObjRef_.get();
    if (!myPlayerObj) myPlayerObj = cb::GameObject::Find("ExampleCharacter");

    serverPeerId = "null";
    for (int i = 0; i < ZT_MAX_PLAYER_NUM; ++i) {
        otherPlayersInfoList[i] = ZTPlayerRecord();
        otherPlayerObject[i] = nullptr;
        otherPlayerTimeOutCount[i] = 0;
    }
    mAutoSelectServer = true;
    // While this is 255, SynGameRoundTimeLocal only moves the start of the round forward, so the
    // clock does not run.
    mEDoorOpenOrClose = 255;
    // The saved value is in minutes and the clock counts seconds: 10 minutes become 600. The other
    // modes get a fixed half hour.
    if (multiplayerMode == ZTMultiMode::CloudOnline)
        ZT_MAX_GAME_ROUND_TIME = static_cast<float>(session_saved::RoundTimeMinutes()) * 60.0f;
    else
        ZT_MAX_GAME_ROUND_TIME = 1800.0f;
    mGameRoundTimeRest = ZT_MAX_GAME_ROUND_TIME;
}

void ZTMultiplayerManager::Start() {
    if (link_ && !linkSet_) {
        callSub_ = link_->CallReceived.Subscribe([this](const cb::RemoteCall& call) { OnRemoteCall(call); });
        leftSub_ = link_->MemberLeft.Subscribe([this](int number) { OnMemberLeft(number); });
        lostSub_ = link_->ConnectionLost.Subscribe([this](const std::string&) { OnConnectionLost(); });
        linkSet_ = true;
    }
    SubscribeWorldEvents();
    Refresh();
    // Devices linked before this round scene loaded (a restart, or a link formed on the way in)
    // sent their connection notice to nobody.
    if (multiplayerMode == ZTMultiMode::LocalWiFi && link_ == PeerRoomLink::Local() && link_)
        for (const std::string& peer : PeerRoomLink::Local()->peers().ConnectedPeers()) AddPlayer(peer);
}

void ZTMultiplayerManager::OnDisable() {
    // Only the online link is closed here, and a restart into a new round keeps even that one
    // connected.
    if (multiplayerMode == ZTMultiMode::CloudOnline && link_ && link_->IsConnected() && !isRestartNewRound)
        link_->Disconnect();
    StopAllCoroutines();
    UnsubscribeWorldEvents();
    if (link_ && linkSet_) {
        link_->CallReceived.Unsubscribe(callSub_);
        link_->MemberLeft.Unsubscribe(leftSub_);
        link_->ConnectionLost.Unsubscribe(lostSub_);
        linkSet_ = false;
    }
}

// The local link sends the record too: a local round whose players never hear each other could
// elect no host, open no portal and run no clock.
void ZTMultiplayerManager::Refresh() {
    InitMyPlayerInfo();
    // Ends the loop of an earlier Refresh; otherwise two loops would run and every record would go
    // out twice per interval. It stops any other coroutine of this component as well.
    StopAllCoroutines();
    StartCoroutine(SendLoop());
    keepSendingFlag = true;
}

void ZTMultiplayerManager::InitMyPlayerInfo() {
    if (myPlayerObj) {
        // Once the player object carries a ZTPlayerInfo, that component becomes the record filled
        // in below and sent by SendLoop. Without one the pointer keeps what it held.
        if (auto* info = myPlayerObj->GetComponent<ZTPlayerInfo>()) myPlayerInfo = info;
    }
    myPlayerInfo->mConnnectStatus = ZTConnectStatus::Ready;
    myPlayerInfo->mNickName = session_saved::NickName();
    // The id must be the member number as decimal text, because receivers compare it with the
    // sender's number in OnRemoteCall: member 3 has to call itself "3" or its records are dropped.
    if (multiplayerMode == ZTMultiMode::CloudOnline && link_)
        myPlayerInfo->mId = std::to_string(link_->LocalMemberNumber());
    // On the local link the id is this device's peer number, the same for the whole run; without
    // it the id would stay "null" and no host could ever be elected.
    if (multiplayerMode == ZTMultiMode::LocalWiFi && link_ && link_->LocalMemberNumber() != 0)
        myPlayerInfo->mId = std::to_string(link_->LocalMemberNumber());
    myPlayerInfo->mSkinName = session_saved::SkinName();
    myPlayerInfo->mThemeType = static_cast<ZTThemeType>(session_saved::ThemeValue());
}

// Does not end by itself. While the link is down it keeps waiting and skips the sending, so it
// resumes after a reconnect without a new Refresh.
cb::Task ZTMultiplayerManager::SendLoop() {
    std::string line;
    for (;;) {
        if (isConnectedAdapt()) {
            line.clear();
            myPlayerInfo->AppendPlayerInfoText(line);
            link_->Call("OtherPlayersInfoToLocation", {line}, false);
            // Has to stay inside the connection test, since SendGameInfoIfHost uses link_ without
            // checking it.
            SendGameInfoIfHost();
        }
        co_await cb::Seconds(kSendInterval);
    }
}

// The other devices stop hearing this player too, so their TimeOutCheckLoop drops it once the
// limit is reached.
void ZTMultiplayerManager::StopSynAction() {
    StopAllCoroutines();
    keepSendingFlag = false;
}

bool ZTMultiplayerManager::isConnectedAdapt() const {
    if (multiplayerMode != ZTMultiMode::LocalWiFi && multiplayerMode != ZTMultiMode::CloudOnline)
        return false;
    // A true result also means link_ is set, which SendLoop and BroadcastMessageOnline rely on.
    return link_ && link_->IsConnected();
}

void ZTMultiplayerManager::SetRoomJoinableStatus(bool isOpen) {
    // Outside a room the request is dropped, not remembered for the next room.
    if (link_ && link_->InRoom()) link_->SetRoomOpen(isOpen);
}

std::string ZTMultiplayerManager::LocalId() const {
    return myPlayerInfo->mId;
}

void ZTMultiplayerManager::OnRemoteCall(const cb::RemoteCall& call) {
    // Gives null for a missing argument and for one that is not text, so a malformed call is
    // ignored instead of throwing.
    const auto text = [&](std::size_t i) -> const std::string* {
        return i < call.args.size() ? std::get_if<std::string>(&call.args[i]) : nullptr;
    };
    if (call.method == "OtherPlayersInfoToLocation") {
        const std::string* line = text(0);
        if (!line) return;
        // A record names its player; only that player may send it, or one member could rewrite
        // another's state, result and clock. The relay stamps the real sender.
        const std::optional<std::string> id = ZTPlayerRecord::ParsePlayerIdFromString(*line);
        // A line with no readable id passes this test and is turned away in
        // OtherPlayersInfoToLocation.
        if (id && *id != std::to_string(call.sender)) {
            cb::Log::Info("Dropped a player record from member " + std::to_string(call.sender) +
                          " that names player " + *id);
            return;
        }
        OtherPlayersInfoToLocation(*line);
    } else if (call.method == "ServerGameInfoToLocation") {
        // The sender comes from the link, not from the text, so ReceiveGameInfo can test whether
        // it is the host.
        if (const std::string* state = text(0)) ReceiveGameInfo(*state, std::to_string(call.sender));
    } else if (call.method == "AddMessageOnline") {
        if (const std::string* msg = text(0)) AddMessageOnline(*msg);
    } else if (call.method == "TransOnlineMessageToObject") {
        // Expects the id list, three texts and a flag, in that order; one wrong count or type
        // drops the whole call.
        if (call.args.size() != 5) return;
        const auto* ids = std::get_if<std::vector<std::string>>(&call.args[0]);
        const auto* reliably = std::get_if<bool>(&call.args[4]);
        if (!ids || !text(1) || !text(2) || !text(3) || !reliably) return;
        TransOnlineMessageToObject(*ids, *text(1), *text(2), *text(3), *reliably,
                                   std::to_string(call.sender));
    }
}

void ZTMultiplayerManager::OnMemberLeft(int number) {
    RemovePlayer(std::to_string(number));
}

void ZTMultiplayerManager::OnConnectionLost() {
    // The room has chosen another host by the time this device is back: it returns as a client and
    // takes the host it finds claimed in the records (or elects one when none is).
    if (myPlayerInfo->mServerOrClient == ZTServerOrClient::Server) {
        myPlayerInfo->mServerOrClient = ZTServerOrClient::Client;
        cb::Log::Info("Connection lost while hosting: back as a client");
    }
    serverPeerId = "null";
    mAutoSelectServer = true;
}

// Only stores the message. Sending it on from here would make devices pass the same message around
// without end.
void ZTMultiplayerManager::AddMessageOnline(const std::string& msg) {
    mMessageList.push_back(msg);
}

void ZTMultiplayerManager::BroadcastMessageOnline(const std::string& msg) {
    mMessageList.push_back(msg);
    if (isConnectedAdapt()) link_->Call("AddMessageOnline", {msg}, true);
}

void ZTMultiplayerManager::OtherPlayersInfoToLocation(const std::string& param) {
    std::optional<std::string> id = ZTPlayerRecord::ParsePlayerIdFromString(param);
    // "null" marks a free slot and the empty text names nobody: such a line would be parsed into the
    // first free slot (a phantom player in the lists and the round clock) or claim a slot for nobody.
    if (!id || *id == "null" || id->empty()) return;
    for (int i = 0; i < ZT_MAX_PLAYER_NUM; ++i) {
        if (otherPlayersInfoList[i].mId != *id) continue;
        otherPlayersInfoList[i].ParseStringToPlayerInfo(param);
        // Each record received counts as a sign of life and restarts the timeout.
        otherPlayerTimeOutCount[i] = 0;
        return;
    }
    // Online, an unknown id takes a slot, but this line's other values are not read; they arrive
    // with the player's next record. On the local link slots come from the connection events, so a
    // stray record adds nobody.
    if (multiplayerMode == ZTMultiMode::CloudOnline) AddPlayer(*id);
}

// Expects an id that is not in the table yet: it does not search for one and would fill a second
// slot. When the table is full it does nothing, not even a message.
void ZTMultiplayerManager::AddPlayer(const std::string& peerId) {
    for (int i = 0; i < ZT_MAX_PLAYER_NUM; ++i) {
        if (otherPlayersInfoList[i].mId != "null") continue;
        otherPlayersInfoList[i] = ZTPlayerRecord(peerId);
        otherPlayerTimeOutCount[i] = 0;
        mMessageList.push_back("New Player(id-" + peerId + ") Connected!");
        return;
    }
}

void ZTMultiplayerManager::RemovePlayer(const std::string& peerId) {
    for (int i = 0; i < ZT_MAX_PLAYER_NUM; ++i) {
        if (otherPlayersInfoList[i].mId != peerId) continue;
        // Must come before the reset below, which wipes the nick name.
        mMessageList.push_back(otherPlayersInfoList[i].mNickName + " Disconnected!");
        otherPlayersInfoList[i] = ZTPlayerRecord();
        // The host is gone: the survivors elect a new one at once rather than at the next check.
        if (peerId == serverPeerId) {
            serverPeerId = "null";
            if (myPlayerInfo->mServerOrClient != ZTServerOrClient::Server) mAutoSelectServer = true;
        }
        return;
    }
}

void ZTMultiplayerManager::TimeOutCheckLoop() {
    // The count rises once per Update, so the limit is in frames, not seconds: a limit of 300
    // would last 5 seconds at 60 frames per second and 10 at 30.
    const int limit = multiplayerMode == ZTMultiMode::CloudOnline ? kRelayTimeOutCount : ZT_TIME_OUT_COUNT;
    for (int i = 0; i < ZT_MAX_PLAYER_NUM; ++i) {
        if (otherPlayersInfoList[i].mId == "null") continue;
        if (++otherPlayerTimeOutCount[i] >= limit) {
            RemovePlayer(otherPlayersInfoList[i].mId);
            otherPlayerTimeOutCount[i] = 0;
        }
    }
}

void ZTMultiplayerManager::Update() {
    // Runs first so that the host selection, the clock and the end check below no longer see
    // players dropped in this frame.
    TimeOutCheckLoop();
    // The waiting state lasts only until the next Update, with no test of who has joined. InGame
    // is also one of the two states in which the own clock advances.
    if (myPlayerInfo->mConnnectStatus == ZTConnectStatus::WaitForOtherPlayers) {
        myPlayerInfo->mConnnectStatus = ZTConnectStatus::InGame;
        if (mLobbyPanel) mLobbyPanel->SetActive(false);
    }
    ServerPlayerAutoSelect();
    // The modulo comes first, so the check runs only on every kServerCheckFrames-th frame. The
    // selection above has already run, so a flag raised here serves the next frame.
    if (cb::Time::frameCount() % kServerCheckFrames == 0 && ServerSelectExceptionChk())
        mAutoSelectServer = true;
    SynGameRoundTimeLocal();
    UpdateOtherPlayersObject();
    GameCheckAllIsGameEnd();
}

void ZTMultiplayerManager::SynGameRoundTimeLocal() {
    const float now = cb::Time::time();
    if (mEDoorOpenOrClose == 255) {
        mGameRoundTimeStart = now;
        return;
    }
    ZTPlayerRecord& me = *myPlayerInfo;
    if (me.mConnnectStatus == ZTConnectStatus::InGame || me.mConnnectStatus == ZTConnectStatus::EndGame) {
        me.mGameRoundTime = now - mGameRoundTimeStart;
    } else {
        // Until this player is in the game the start follows the present, so the own time begins
        // at 0 on entry.
        me.mGameRoundTime = 0.0f;
        mGameRoundTimeStart = now;
    }
    // The longest clock wins, so a late joiner takes over the running time. In a 600 second round,
    // with 95 here and 100 on another device, the own record becomes 100 and 500 remain. The start
    // is not shifted, so the next frame begins again from the own time.
    float t = me.mGameRoundTime;
    for (const ZTPlayerRecord& other : otherPlayersInfoList)
        if (other.mId != "null") t = std::max(t, other.mGameRoundTime);  // a free slot counts as 0
    me.mGameRoundTime = t;
    mGameRoundTimeRest = std::max(0.0f, ZT_MAX_GAME_ROUND_TIME - t);
}

void ZTMultiplayerManager::GameCheckAllIsGameEnd() {
    // Once set, the result is kept: a player who joins afterwards without a result does not reopen
    // the round.
    if (mAllIsGameEnd) return;
    // Here 255 holds the end back, in the own record or in an occupied slot. Free slots are
    // skipped, so a player who left no longer blocks it, and alone the own result is enough.
    if (myPlayerInfo->mWinOrLose == 255) return;
    for (const ZTPlayerRecord& other : otherPlayersInfoList)
        if (other.mId != "null" && other.mWinOrLose == 255) return;
    mAllIsGameEnd = true;
}

void ZTMultiplayerManager::SetMyNickName(const std::string& name) {
    session_saved::SetNickName(name);
    // Read back instead of copied from name, so the record carries exactly what was stored. Other
    // devices see it with the next record sent.
    myPlayerInfo->mNickName = session_saved::NickName();
}

std::string ZTMultiplayerManager::GetMyNickName() {
    return session_saved::NickName();
}

// Returns a shared buffer that the next call refills, so copy it to keep it. The own id comes
// last.
const std::vector<std::string>& ZTMultiplayerManager::GetTmpPlayerList() {
    tmpPlayerList.clear();
    for (const ZTPlayerRecord& other : otherPlayersInfoList)
        if (other.mId != "null") tmpPlayerList.push_back(other.mId);
    if (!myPlayerInfo->mId.empty()) tmpPlayerList.push_back(myPlayerInfo->mId);
    return tmpPlayerList;
}

// The pointers lead into the table itself: after a player leaves, the same pointer shows a free
// slot or a newcomer. The own record is not included.
const std::vector<ZTPlayerRecord*>& ZTMultiplayerManager::GetTmpAllPlayerInfoList() {
    tmpPlayerInfoList.clear();
    for (ZTPlayerRecord& other : otherPlayersInfoList)
        if (other.mId != "null") tmpPlayerInfoList.push_back(&other);
    return tmpPlayerInfoList;
}

// Refills the same vector as GetTmpAllPlayerInfoList, so calling it while looping over that result
// changes the list under the loop.
const std::vector<ZTPlayerRecord*>& ZTMultiplayerManager::GetTmpLivePlayerInfoList() {
    tmpPlayerInfoList.clear();
    for (ZTPlayerRecord& other : otherPlayersInfoList)
        if (other.mId != "null" && other.mStatus == ZTSurvivalStatus::Alive)
            tmpPlayerInfoList.push_back(&other);
    return tmpPlayerInfoList;
}

const std::vector<cb::GameObject*>& ZTMultiplayerManager::GetTmpPlayerAvatarList() {
    tmpPlayerAvatarList.clear();
    for (const cb::Ref<cb::GameObject>& avatar : otherPlayerObject) {
        if (!avatar) continue;
        // Life and id are read from the avatar's own component, not from the table, so the answer
        // is only as fresh as that component.
        const ZTPlayerInfo* info = avatar->GetComponent<ZTPlayerInfo>();
        if (info && info->mId != "null" && info->mStatus == ZTSurvivalStatus::Alive)
            tmpPlayerAvatarList.push_back(avatar.get());
    }
    return tmpPlayerAvatarList;
}

void ZTMultiplayerManager::onPeerConnected(const std::string& peerId) {
    cb::Log::Info("PeerConnected event fired with peerId: " + peerId);
    // On the local link the slot has to exist before records arrive, since
    // OtherPlayersInfoToLocation adds unknown players only online.
    AddPlayer(peerId);
    keepSendingFlag = true;
}

void ZTMultiplayerManager::onPeerDisconnect(const std::string& peerId) {
    cb::Log::Info("PeerDisconnected event fired with peerId: " + peerId);
    // A peer the timeout has already dropped is no longer found, so a late event adds no second
    // message.
    RemovePlayer(peerId);
}

// A request alone takes no slot; that waits for onPeerConnected.
void ZTMultiplayerManager::receivedConnectionRequestFromPeer(const std::string& peerId) {
    cb::Log::Info("receivedConnectionRequestFromPeer: " + peerId);
}
void ZTMultiplayerManager::peerBecameAvailable(const std::string& peerId) {
    cb::Log::Info("peerBecameAvailable: " + peerId);
}
void ZTMultiplayerManager::peerBecameUnavailable(const std::string& peerId) {
    cb::Log::Info("peerBecameUnavailable: " + peerId);
}
void ZTMultiplayerManager::onPeerPickerCanceled(const std::string& peerId) {
    cb::Log::Info("PeerPickerCancelled event fired " + peerId);
}
void ZTMultiplayerManager::onPeerConnectedForVoiceChat(const std::string& peerId) {
    cb::Log::Info("Peer connected for voice chat: " + peerId);
}
// Losing voice leaves the player in the table and in the round.
void ZTMultiplayerManager::onPeerDisconnectedFromVoiceChat(const std::string& peerId) {
    cb::Log::Info("Peer disconnected from voice chat: " + peerId);
}
