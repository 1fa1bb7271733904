// The team battle session's table of other players: records in, silence, teams and avatars.
#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "teambattle/NetPlayerController.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

// Keeps the fixed table of other players in step with the records that arrive as text. A record is
// parsed, checked against its sender when one is given, and then either replaces its player's
// entry or claims a free slot, which is one whose id is "null". TimeOutCheck ages the occupied
// slots and frees the silent ones. Avatars share the slot indexes, so during a battle
// UpdateOtherPlayersObject makes, feeds or destroys each one by looking at the slot beside it.
bool Occupied(const PlayerInfo& slot) {
    return slot.mId != "null";
}

}  // namespace

void WVTMultiplayerManager::OtherPlayersInfoToLocationOnline(const std::string& param) {
    ReceiveRecord(param, true, nullptr);
}

void WVTMultiplayerManager::OtherPlayersInfoToLocation(const std::string& param) {
    ReceiveRecord(param, false, nullptr);
}

void WVTMultiplayerManager::ReceiveRecord(const std::string& param, bool claimSlot,
                                          const std::string* relaySender) {
    try {
        std::string error;
        std::optional<PlayerInfo> record = PlayerInfo::StringToPlayerInfo(param, &error);
        if (!record) {
            // Only a failure that comes with a description is logged; otherwise the line is
            // dropped silently.
            if (!error.empty()) cb::Log::Info("Exception: " + error);
            return;
        }
        // A record names its player; over the relay only that player may send it.
        if (relaySender && record->mId != *relaySender) {
            // The id is text out of the received line and may be long, so the log takes at most 16
            // characters of it.
            cb::Log::Info("Record refused: id " + record->mId.substr(0, 16) + " is not sender " +
                          *relaySender);
            return;
        }
        for (int i = 0; i < MAX_PLAYER_NUM; ++i) {
            if (otherPlayersInfoList[i].mId != record->mId) continue;
            // The record is moved from here, so the return below must come before its id is read
            // again.
            otherPlayersInfoList[i] = std::move(*record);
            otherPlayerTimeOutCount[i] = 0;
            return;
        }
        // The first record only claims the slot; the sender's next record fills it.
        if (claimSlot) AddPlayer(record->mId);
    } catch (const std::exception& e) {
        cb::Log::Info(std::string("Exception: ") + e.what());
    }
}

void WVTMultiplayerManager::AddPlayer(const std::string& peerId) {
    for (int i = 0; i < MAX_PLAYER_NUM; ++i) {
        if (Occupied(otherPlayersInfoList[i])) continue;
        otherPlayersInfoList[i] = PlayerInfo(peerId);
        // RemovePlayer leaves the slot's count as it was, so without this a new player could
        // inherit old silence.
        otherPlayerTimeOutCount[i] = 0;
        mMessageList.push_back("New Player(id-" + peerId + ") Connected!");
        return;
    }
}

void WVTMultiplayerManager::RemovePlayer(const std::string& peerId) {
    for (int i = 0; i < MAX_PLAYER_NUM; ++i) {
        if (otherPlayersInfoList[i].mId != peerId) continue;
        // The nickname has to be read before the slot is reset, or the message would name the
        // default "PlayerX".
        mMessageList.push_back(otherPlayersInfoList[i].mNickName + " Disconnected!");
        otherPlayersInfoList[i] = PlayerInfo();
        // TimeOutCheck passes the slot's own mId by reference, so after the reset above peerId
        // reads "null". Going on with the loop would then match the free slots and announce them
        // too.
        return;
    }
}

void WVTMultiplayerManager::TimeOutCheck(int limit) {
    for (int i = 0; i < MAX_PLAYER_NUM; ++i) {
        if (!Occupied(otherPlayersInfoList[i])) continue;
        // The count is raised before the comparison: with a limit of 300, the 300th check since
        // the last record drops the player.
        if (++otherPlayerTimeOutCount[i] >= limit) {
            RemovePlayer(otherPlayersInfoList[i].mId);
            otherPlayerTimeOutCount[i] = 0;
        }
    }
}

bool WVTMultiplayerManager::CheckIfInOneTeam(const std::string& targetId) {
    // An id without a slot is in no team with us, while two players whose team is still Nil do
    // match.
    for (const PlayerInfo& slot : otherPlayersInfoList)
        if (slot.mId == targetId && slot.mTeam == myPlayerInfo.mTeam) return true;
    return false;
}

bool WVTMultiplayerManager::CheckIfGameCanStart() const {
    bool anyone = false;
    for (const PlayerInfo& slot : otherPlayersInfoList) {
        if (!Occupied(slot)) continue;
        anyone = true;
        const ConnectStatus s = slot.mConnnectStatus;
        // A slot that has only been claimed still has status Nil, so it holds back the start until
        // its player's next record.
        if (s == ConnectStatus::Nil || s == ConnectStatus::ConnectedToServer || s == ConnectStatus::Ready)
            return false;
    }
    return anyone && myPlayerInfo.mConnnectStatus == ConnectStatus::WaitForOtherPlayers;
}

void WVTMultiplayerManager::SynTeamNumber() {
    int cops = myPlayerInfo.mTeam == TeamType::Cop ? 1 : 0;
    int robbers = myPlayerInfo.mTeam == TeamType::Robber ? 1 : 0;
    for (const PlayerInfo& slot : otherPlayersInfoList) {
        if (!Occupied(slot)) continue;
        cops += slot.mTeam == TeamType::Cop ? 1 : 0;
        robbers += slot.mTeam == TeamType::Robber ? 1 : 0;
    }
    mCopTeamPlayers = cops;
    mRobberTeamPlayers = robbers;
}

void WVTMultiplayerManager::UpdateOtherPlayersObject() {
    if (myPlayerInfo.mConnnectStatus != ConnectStatus::InGame) return;
    for (int i = 0; i < MAX_PLAYER_NUM; ++i) {
        const PlayerInfo& record = otherPlayersInfoList[i];
        cb::Ref<cb::GameObject>& avatar = otherPlayerObject[i];
        const bool occupied = Occupied(record);
        if (avatar && occupied) {
            // The avatar's object name is what tells which team it was made for, so it must
            // contain "Cop" or "Robber".
            if (avatar->name.find(TeamTypeName(record.mTeam)) == std::string::npos) {
                // The team changed: the old avatar goes now, the new one is made next frame.
                cb::Object::Destroy(avatar.get());
                avatar = nullptr;
                // This ends the whole pass, so the slots after this one also wait for the next
                // call.
                return;
            }
            if (auto* soldier = avatar->GetComponent<NetPlayerController>()) soldier->pInfo = record;
        } else if (occupied && record.mConnnectStatus == ConnectStatus::InGame) {
            const cb::Prefab* templ = record.mTeam == TeamType::Robber ? &robberAvatarTemplate
                                      : record.mTeam == TeamType::Cop  ? &copAvatarTemplate
                                                                       : nullptr;
            // A team other than Cop or Robber has no template; the slot stays without an avatar
            // and is tried again next call.
            if (!templ || !templ->valid()) continue;
            cb::GameObject* created = cb::Object::Instantiate(*templ, record.mPosition, record.mBodyRotation);
            if (!created) continue;
            avatar = created;
            if (auto* soldier = created->GetComponent<NetPlayerController>()) soldier->pInfo = record;
        } else if (!occupied && avatar) {
            cb::Object::Destroy(avatar.get());
            avatar = nullptr;
        }
    }
}
