// The team battle session's remote calls, addressed messages, text messages, kill notices, saved
// kill statistics and the local peer link's notices.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "progress/GrowthManagerKit.h"
#include "session/RoomLink.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

constexpr std::string_view kDamageMethod = "PlayerDamageStrOnline";
constexpr std::string_view kKillMethod = "AddOneKill";
// Draws of 1..99 at or below this mark a kill as a headshot.
constexpr int kHeadshotMark = 5;

// The stored count is a 32-bit integer that anyone with the device can edit; the sum is held
// inside its range rather than wrapping.
void AddStatistic(FightingStatisticsTag tag, int addNum) {
    const std::int64_t sum = std::int64_t{GrowthManagerKit::GetFightingStatisticsValue(tag)} + addNum;
    const std::int64_t held = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    GrowthManagerKit::SetFightingStatisticsValue(tag, static_cast<int>(held));
}

// The id an allowed message names as its author: the attacker of a hit, the victim of a kill.
std::string_view NamedSender(std::string_view method, std::string_view param) {
    if (method == kDamageMethod) {
        const std::size_t at = param.find('@');
        return at == std::string_view::npos ? std::string_view{} : param.substr(0, at);
    }
    return param;
}

}  // namespace

void WVTMultiplayerManager::OnRemoteCall(const cb::RemoteCall& call) {
    const auto text = [&](std::size_t i) -> const std::string* {
        return i < call.args.size() ? std::get_if<std::string>(&call.args[i]) : nullptr;
    };
    const std::string sender = std::to_string(call.sender);
    if (call.method == "OtherPlayersInfoToLocationOnline") {
        if (const std::string* line = text(0)) ReceiveRecord(*line, true, &sender);
    } else if (call.method == "AddMessageOnline") {
        if (const std::string* msg = text(0)) AddMessageOnline(*msg);
    } else if (call.method == "TransMessageToObject") {
        if (call.args.size() != 5) return;
        const auto* ids = std::get_if<std::vector<std::string>>(&call.args[0]);
        const auto* reliably = std::get_if<bool>(&call.args[4]);
        if (!ids || !text(1) || !text(2) || !text(3) || !reliably) return;
        TransMessageToObject(*ids, *text(1), *text(2), *text(3), *reliably, sender);
    }
}

void WVTMultiplayerManager::sendMessageToPeersAdapt(const std::vector<std::string>& peerIds,
                                                    const std::string& gameObjectStr,
                                                    const std::string& method, const std::string& param,
                                                    bool reliably) {
    if (multiplayerMode == MultiMode::LocalWiFi) {
        if (localAddressedSender) localAddressedSender(peerIds, gameObjectStr, method, param);
        return;
    }
    if (!link_) return;
    // Hits and kills must not be lost: the call itself always travels on the reliable channel;
    // `reliably` is carried for the receiver, which does not consult it.
    link_->Call("TransMessageToObject", {peerIds, gameObjectStr, method, param, reliably}, true);
}

bool WVTMultiplayerManager::IsAddressedMethodAllowed(const std::string& gameObjectStr,
                                                     const std::string& method) {
    return gameObjectStr == kSoldierObject && (method == kDamageMethod || method == kKillMethod);
}

void WVTMultiplayerManager::TransMessageToObject(const std::vector<std::string>& peerIds,
                                                 const std::string& gameObjectStr, const std::string& method,
                                                 const std::string& param, bool /*reliably*/,
                                                 const std::string& senderId) {
    // Only the first listed player acts on a message; later entries are carried, never read. "null"
    // names no player, so it never addresses this device before the relay has numbered it.
    if (peerIds.empty() || peerIds.front() == "null" || peerIds.front() != myPlayerInfo.mId) return;
    if (!IsAddressedMethodAllowed(gameObjectStr, method)) {
        cb::Log::Info("Addressed message refused: " + gameObjectStr.substr(0, 64) + "." +
                      method.substr(0, 64) + " from " + senderId);
        return;
    }
    const std::string_view named = NamedSender(method, param);
    if (named != senderId) {
        cb::Log::Info("Addressed message refused: " + method + " names " + std::string(named.substr(0, 16)) +
                      " but comes from " + senderId);
        return;
    }
    // Once this device's clock has run out its board is the battle's result: later hits and
    // kills would change it after the others have settled theirs.
    if (myPlayerInfo.mConnnectStatus == ConnectStatus::InGame && mGameRoundTimeRest <= 0.0f) return;
    cb::GameObject* target = cb::GameObject::Find(gameObjectStr);
    if (!target) return;
    target->SendMessage(method, param, cb::SendMessageOptions::DontRequireReceiver);
}

void WVTMultiplayerManager::AddMessageOnline(const std::string& msg) {
    mMessageList.push_back(msg);
}

void WVTMultiplayerManager::BroadcastMessageOnline(const std::string& msg) {
    mMessageList.push_back(msg);
    if (multiplayerMode != MultiMode::LocalWiFi && RelayUp()) link_->Call("AddMessageOnline", {msg}, true);
}

void WVTMultiplayerManager::BroadcastKillEventMessageOnlineAdapt(const std::string& killTargetId) {
    std::string victim;
    for (const PlayerInfo& slot : otherPlayersInfoList)
        if (slot.mId == killTargetId) victim = slot.mNickName;
    std::string text = myPlayerInfo.mNickName + " Kill " + victim;
    // The headshot mark is this draw alone.
    if (cb::Random::Range(1, 100) <= kHeadshotMark) text = "Headshot:   " + text;
    BroadcastMessageOnline(text);
}

void WVTMultiplayerManager::WorldwideMultiplayerKillDataAdd(int addNum) {
    AddStatistic(FightingStatisticsTag::tTotalKillInWorldwideMultiplayer, addNum);
}

void WVTMultiplayerManager::LocalMultiplayerKillDataAdd(int addNum) {
    AddStatistic(FightingStatisticsTag::tTotalKillInLocalWifiMultiplayer, addNum);
}

int WVTMultiplayerManager::GetWorldwideMultiplayerKillData() const {
    return GrowthManagerKit::GetFightingStatisticsValue(
        FightingStatisticsTag::tTotalKillInWorldwideMultiplayer);
}

int WVTMultiplayerManager::GetLocalMultiplayerKillData() const {
    return GrowthManagerKit::GetFightingStatisticsValue(
        FightingStatisticsTag::tTotalKillInLocalWifiMultiplayer);
}

void WVTMultiplayerManager::onPeerConnected(const std::string& peerId) {
    cb::Log::Info("PeerConnected event fired with peerId: " + peerId);
    AddPlayer(peerId);
    keepSendingFlag = true;
}

void WVTMultiplayerManager::onPeerDisconnect(const std::string& peerId) {
    cb::Log::Info("PeerDisconnected event fired with peerId: " + peerId);
    RemovePlayer(peerId);
}

void WVTMultiplayerManager::receivedConnectionRequestFromPeer(const std::string& peerId) {
    cb::Log::Info("receivedConnectionRequestFromPeer: " + peerId);
}
void WVTMultiplayerManager::peerBecameAvailable(const std::string& peerId) {
    cb::Log::Info("peerBecameAvailable: " + peerId);
}
void WVTMultiplayerManager::peerBecameUnavailable(const std::string& peerId) {
    cb::Log::Info("peerBecameUnavailable: " + peerId);
}
void WVTMultiplayerManager::onPeerConnectedForVoiceChat(const std::string& peerId) {
    cb::Log::Info("Peer connected for voice chat: " + peerId);
}
void WVTMultiplayerManager::onPeerDisconnectedFromVoiceChat(const std::string& peerId) {
    cb::Log::Info("Peer disconnected from voice chat: " + peerId);
}
void WVTMultiplayerManager::onPeerPickerCanceled() {
    cb::Log::Info("PeerPickerCancelled event fired ");
}
void WVTMultiplayerManager::receivedRawBytes(const std::string& bytes) {
    cb::Log::Info("receivedRawBytes: " + bytes);
}
