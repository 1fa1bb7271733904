// The session manager's host election, round phase, avatars and addressed messages.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "round/ZTPlayer.h"
#include "round/ZTPlayerInfo.h"
#include "session/RoomLink.h"
#include "session/ZTMultiplayerManager.h"

namespace {

// One host is agreed on among the players of a round, and messages meant for a single player are
// sent, filtered and dispatched. While mAutoSelectServer is set, ServerPlayerAutoSelect accepts a
// host it finds in the records; failing that, the player with the lowest id draws one and tells it
// through SetServerPlayer. serverPeerId and electedAt_ carry that result to
// ServerSelectExceptionChk, which reports when the round has no host. Incoming messages pass the
// name lists below before SendMessage runs them. UpdateOtherPlayersObject keeps one avatar per
// occupied slot in step with its record.
constexpr std::array<std::string_view, 8> kManagerMethods = {
    "SetServerPlayer",        "SetEntranceDoorOpenOrClose", "OnValveEnableProcessStr",
    "OnValveKnockProcessStr", "OnLadderEnableProcessStr",   "OnPropBoxOpenProcessStr",
    "OnPropCreateProcessStr", "OnPropDestroyRequestStr"};
// Besides the manager's own object, this is the only object name an addressed message may use, and
// then only with the two methods listed for it.
constexpr std::string_view kLocalPlayerObject = "ExampleCharacter";
constexpr std::string_view kDamageMethod = "DamageToPlayerStrOnline";
constexpr std::array<std::string_view, 2> kLocalPlayerMethods = {kDamageMethod, "PickUpOneProp"};

bool ReadId(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that does not fit, so ptr has to reach the end: "12"
    // is read, "12a" is refused. A number too large for 64 bits is refused as well and leaves out
    // unchanged.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

}  // namespace

void ZTMultiplayerManager::BecomeRobberInRound() {
    myPlayerInfo->mTeam = ZTTeamType::Robber;
    // The player object may not exist yet; the record above is changed either way.
    if (myPlayerObj)
        if (auto* player = myPlayerObj->GetComponent<ZTPlayer>())
            player->m_Playertype = ZTPlayerType::PlayerRobber;
}

void ZTMultiplayerManager::OpenPortalPhase() {
    // A 1 means the entrance has been opened and has to survive a later election; any other value
    // is set to 0.
    if (mEDoorOpenOrClose != 1) mEDoorOpenOrClose = 0;
}

void ZTMultiplayerManager::ServerPlayerAutoSelect() {
    if (!mAutoSelectServer || myPlayerInfo->mConnnectStatus != ZTConnectStatus::InGame) return;
    const std::string local = LocalId();
    std::int64_t m = 0;
    // Without a numeric id of its own this player cannot be compared with the others, so it leaves
    // the election open and tries again on the next call. m starts as the own id.
    if (local == "null" || local.empty() || !ReadId(local, m)) return;
    tmpPlayerList.clear();
    for (const ZTPlayerRecord& other : otherPlayersInfoList) {
        if (other.mId == "null") continue;
        std::int64_t id = 0;
        // An id that is not a number has no part in finding the lowest, yet it joins the list and
        // can still be drawn.
        if (ReadId(other.mId, id)) m = std::min(m, id);
        tmpPlayerList.push_back(other.mId);
        // A host that already shows in the records ends the election at once: this player becomes
        // its client and nothing is drawn.
        if (other.mServerOrClient == ZTServerOrClient::Server) {
            myPlayerInfo->mServerOrClient = ZTServerOrClient::Client;
            BecomeRobberInRound();
            OpenPortalPhase();
            mAutoSelectServer = false;
            serverPeerId = other.mId;
            return;
        }
    }
    // Two players alone never elect: the round waits for a third, unless the arena is already open.
    if (tmpPlayerList.size() < 2 && mEDoorOpenOrClose != 1) return;
    // The own id is added after the count above, which therefore looks at the others alone: two
    // others and this player make the three that are needed.
    tmpPlayerList.push_back(local);
    // Only the holder of the lowest id draws, so that players who see the same records do not each
    // pick a host. With ids 12, 7 and 30, player 7 draws and the other two wait.
    if (std::to_string(m) == local) {
        const int index = cb::Random::Range(0, static_cast<int>(tmpPlayerList.size()));
        const std::string chosen = tmpPlayerList[static_cast<std::size_t>(index)];
        myPlayerInfo->mServerOrClient = chosen == local ? ZTServerOrClient::Server : ZTServerOrClient::Client;
        if (chosen == local) TakeOverWorld();
        // Only the first listed member acts on an addressed message, so the chosen one leads the
        // list; the others learn of the host from its record.
        std::vector<std::string> told = tmpPlayerList;
        const auto at = std::find(told.begin(), told.end(), chosen);
        // This moves the chosen id to the front and keeps the rest in order: 12, 30, 7 with 30
        // chosen becomes 30, 12, 7. find cannot miss, since chosen was taken from the same list.
        std::rotate(told.begin(), at, at + 1);
        sendMessageToPeersAdapt(told, gameObject->name, "SetServerPlayer", chosen, true);
        // Starts the grace time during which ServerSelectExceptionChk waits for the chosen
        // player's record to claim the role.
        electedAt_ = cb::Time::time();
        BecomeRobberInRound();
        OpenPortalPhase();
        serverPeerId = chosen;
        mAutoSelectServer = false;
    } else if (myPlayerInfo->mServerOrClient == ZTServerOrClient::Server) {
        // This device does not draw but already holds the role, for instance through
        // SetServerPlayer, so it only closes the election for itself.
        BecomeRobberInRound();
        mAutoSelectServer = false;
        OpenPortalPhase();
        serverPeerId = local;
    }
}

bool ZTMultiplayerManager::ServerSelectExceptionChk() const {
    // While an election is still open, or when this device is the host, there is nothing to
    // report. True comes back only after every occupied slot has been looked at without finding a
    // host or a recent choice.
    if (mAutoSelectServer || myPlayerInfo->mServerOrClient == ZTServerOrClient::Server) return false;
    for (const ZTPlayerRecord& other : otherPlayersInfoList) {
        if (other.mId == "null") continue;
        if (other.mServerOrClient == ZTServerOrClient::Server) return false;
        // The member just chosen claims the role with its next record; electing again before
        // that record arrives would make a second host.
        if (other.mId == serverPeerId && cb::Time::time() - electedAt_ < kHostClaimGrace) return false;
    }
    return true;
}

void ZTMultiplayerManager::SetServerPlayer(const std::string& id) {
    myPlayerInfo->mTeam = ZTTeamType::Robber;
    // Both roles are set here, but mAutoSelectServer is left for ServerPlayerAutoSelect to clear
    // on a later call.
    myPlayerInfo->mServerOrClient = id == LocalId() ? ZTServerOrClient::Server : ZTServerOrClient::Client;
    serverPeerId = id;
    if (id == LocalId()) TakeOverWorld();
}

void ZTMultiplayerManager::SetEntranceDoorState(bool /*open*/) {
    const std::vector<std::string> all = GetTmpPlayerList();
    sendMessageToPeersAdapt(all, gameObject->name, "SetEntranceDoorOpenOrClose", "null", true);
    mEDoorOpenOrClose = 1;
}

void ZTMultiplayerManager::SetEntranceDoorOpenOrClose(const std::string& /*ignored*/) {
    mEDoorOpenOrClose = 1;
}

void ZTMultiplayerManager::sendMessageToPeersAdapt(const std::vector<std::string>& peerIds,
                                                   const std::string& objectName, const std::string& method,
                                                   const std::string& param, bool reliably) {
    if (!link_) return;
    // The call goes out reliably whatever the caller asked for; reliably itself travels as plain
    // data, and the receiver ignores it.
    link_->Call("TransOnlineMessageToObject", {peerIds, objectName, method, param, reliably}, true);
}

bool ZTMultiplayerManager::IsAddressedMethodAllowed(const std::string& objectName,
                                                    const std::string& method) const {
    if (objectName == gameObject->name)
        return std::find(kManagerMethods.begin(), kManagerMethods.end(), method) != kManagerMethods.end();
    if (objectName == kLocalPlayerObject)
        return std::find(kLocalPlayerMethods.begin(), kLocalPlayerMethods.end(), method) !=
               kLocalPlayerMethods.end();
    return false;
}

void ZTMultiplayerManager::TransOnlineMessageToObject(const std::vector<std::string>& peerIds,
                                                      const std::string& objectName,
                                                      const std::string& method, const std::string& param,
                                                      bool /*reliably*/, const std::string& senderId) {
    // Only the first listed player acts on a message; later entries are carried, never read.
    if (peerIds.empty() || peerIds.front() != LocalId()) return;
    if (!IsAddressedMethodAllowed(objectName, method)) {
        cb::Log::Info("Addressed message refused: " + objectName + "." + method + " from " + senderId);
        return;
    }
    if (!IsWorldEventFromItsSender(method, senderId)) return;
    if (method == kDamageMethod) {
        // A hit names its attacker; only the attacker itself may report it.
        const std::string_view attacker = std::string_view(param).substr(0, param.find('@'));
        // The attacker's id is the text before the first '@', so "7@20" has to come from sender 7.
        // Without an '@' substr returns the whole text, which could equal the sender's id, hence
        // the separate test for npos.
        if (param.find('@') == std::string::npos || attacker != senderId) {
            cb::Log::Info("Damage message refused: attacker " + std::string(attacker) + " is not sender " +
                          senderId);
            return;
        }
    }
    // The manager's own object is at hand, so the scene is searched by name only for the player
    // object.
    cb::GameObject* target = objectName == gameObject->name ? gameObject : cb::GameObject::Find(objectName);
    if (!target) return;
    // The sender's id is held only while the method runs, so that code called from it can tell who
    // asked; it is cleared afterwards so that a later local call does not find an old id.
    requestSenderId_ = senderId;
    target->SendMessage(method, param, cb::SendMessageOptions::DontRequireReceiver);
    requestSenderId_.clear();
}

void ZTMultiplayerManager::UpdateOtherPlayersObject() {
    if (myPlayerInfo->mConnnectStatus != ZTConnectStatus::InGame) return;
    for (int i = 0; i < ZT_MAX_PLAYER_NUM; ++i) {
        ZTPlayerRecord& record = otherPlayersInfoList[i];
        // Slot i of the records and slot i of the avatars belong to the same player, so the two
        // arrays have to keep the same order.
        cb::Ref<cb::GameObject>& avatar = otherPlayerObject[i];
        const bool occupied = record.mId != "null";
        if (avatar && occupied) {
            // The avatar's name is expected to contain its team's name, so a mismatch means the
            // player has changed team. The old avatar is destroyed and the pass ends; a later call
            // finds the slot empty and builds the new one, and the slots after it wait until then
            // too.
            if (!Contains(avatar->name, ZTTeamTypeName(record.mTeam))) {
                cb::Object::Destroy(avatar.get());
                avatar = nullptr;
                return;
            }
            if (auto* info = avatar->GetComponent<ZTPlayerInfo>()) info->UpdateMySelf(record);
        } else if (occupied && record.mConnnectStatus == ZTConnectStatus::InGame) {
            // A team other than robber or cop has no template, so the slot stays without an avatar
            // and is tried again on the next call.
            const cb::Prefab* templ = record.mTeam == ZTTeamType::Robber ? &robberAvatarTemplate
                                      : record.mTeam == ZTTeamType::Cop  ? &copAvatarTemplate
                                                                         : nullptr;
            if (!templ || !templ->valid()) continue;
            cb::GameObject* created = cb::Object::Instantiate(*templ, record.mPosition, record.mBodyRotation);
            if (!created) continue;
            avatar = created;
            if (auto* info = created->GetComponent<ZTPlayerInfo>()) info->UpdateMySelf(record);
        } else if (!occupied && avatar) {
            // Reached when the player has left and the record's id is back to "null"; clearing the
            // reference frees the slot for whoever comes next.
            cb::Object::Destroy(avatar.get());
            avatar = nullptr;
        }
    }
}
