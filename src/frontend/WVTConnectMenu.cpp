// The connect menu: region choice, the relay connection kept alive and the room entries kept in
// step with the relay's room list, at most one entry removed per frame.
#include "frontend/WVTConnectMenu.h"

#include <algorithm>
#include <cctype>

#include "MenuRelay.h"
#include "frontend/MultiplayerSelectDirector.h"
#include "frontend/WVTRoomInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIDraggableCamera.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITable.h"
#include "progress/UserDataController.h"
#include "session/WorldwideRoom.h"

namespace {

// Folds case byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char may hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Substring test that ignores case: "PRISON" finds "West prison 2". An empty search is found at
// position 0, so it lets every name through.
bool Matches(const std::string& roomName, const std::string& search) {
    return Lower(roomName).find(Lower(search)) != std::string::npos;
}

// The default branch also catches numbers outside the enum, which the unchecked cast of the stored
// preference in Awake can produce; they end up at US.
cb::RelayRegion RegionOf(WVTConnectMenu::WWServerList server) {
    switch (server) {
        case WVTConnectMenu::WWServerList::EU:
            return cb::RelayRegion::EU;
        case WVTConnectMenu::WWServerList::ASIA:
            return cb::RelayRegion::ASIA;
        case WVTConnectMenu::WWServerList::JP:
            return cb::RelayRegion::JP;
        default:
            return cb::RelayRegion::US;
    }
}

}  // namespace

void WVTConnectMenu::Awake() {
    // The camera's home is taken first: choosing the region puts the camera back there.
    if (!viewCamera) viewCamera = cb::GameObject::Find("View Camera");
    if (viewCamera) viewCameraInitPos = viewCamera->transform->localPosition();
    // A missing preference reads as 0. This call does not connect; that is left to KeepConnected
    // in Update.
    SwitchToServer(static_cast<WWServerList>(cb::Prefs::GetInt(kServerTagKey, 0)));
    newRoomName = "Room Name " + std::to_string(cb::Random::Range(111, 999));
    playerName = UserDataController::GetMyNickName();
}

// Makes a region current without connecting to it: the choice is stored, what belonged to the old
// region is cleared and the link is dropped. KeepConnected then finds the relay disconnected and
// connects with the region preferred here.
void WVTConnectMenu::SwitchToServer(WWServerList serverSelect) {
    cb::RelayClient* relay = MenuRelay();
    if (relay)
        cb::Log::Info(std::string(relay->IsConnected() ? "True" : "False") + " + " +
                      cb::RelayStateName(relay->State()));
    cb::Prefs::SetInt(kServerTagKey, static_cast<int>(serverSelect));
    tCurServer = serverSelect;
    ResetViewCameraPos();
    RemoveAllRoomObjs();
    lastFailure_.clear();
    // Cleared so that KeepConnected does not take the Disconnect below for a failed attempt and
    // report the new region as unreachable.
    wasConnecting_ = false;
    if (!relay) return;
    // A link still on its way up is dropped too: its region's server was chosen when it set out,
    // so it would land in the region left behind, listing that region's rooms under the new name.
    if (relay->State() != cb::RelayState::Disconnected) relay->Disconnect();
    relay->SetPreferredRegion(RegionOf(serverSelect));
}

void WVTConnectMenu::RemoveAllRoomObjs() {
    for (const cb::Ref<cb::GameObject>& entry : mWVTRoomInfoList)
        if (entry) cb::Object::Destroy(entry.get());
    mWVTRoomInfoList.clear();
    // The stored list goes with the entries, or the next SyncEntries would rebuild them from the
    // old region's rooms.
    allRooms.reset();
}

void WVTConnectMenu::ResetViewCameraPos() {
    if (!viewCamera) return;
    if (auto* drag = viewCamera->GetComponent<cb::UIDraggableCamera>()) {
        drag->Press(true);
        drag->Press(false);
    }
    // Set after the press and release, so that the home position is the last one written.
    viewCamera->transform->SetLocalPosition(viewCameraInitPos);
}

// Filter 1 keeps rooms with a free place (3 of 4 passes, 4 of 4 does not), filter 2 rooms with
// somebody in them; other numbers keep all.
bool WVTConnectMenu::PassesFilter(const cb::RoomListing& room, int filter) {
    switch (filter) {
        case 1:
            return room.memberCount < room.maxMembers;
        case 2:
            return room.memberCount > 0;
        default:
            return true;
    }
}

std::string WVTConnectMenu::GetRealmapName(const std::string& sceneName) {
    return WVTRoomInfo::GetRealmapName(sceneName);
}

// The order matters: KeepConnected may bring a fresh room list, SyncEntries applies it with the
// search text read just before, and ShowStatus counts the resulting entries.
void WVTConnectMenu::Update() {
    if (MultiplayerSelectDirector* director = MultiplayerSelectDirector::mInstance)
        director->newRoomName = newRoomName;
    KeepConnected();
    if (searchInputLabel) {
        // The field's own text, not the label's, which shows a caret while the field is selected.
        auto* input = searchInputLabel->gameObject->GetComponentInParent<cb::UIInput>();
        searchString = input ? input->value() : searchInputLabel->text();
    }
    SyncEntries();
    ShowStatus();
}

// Polls the relay's state. A failed attempt is seen as Connecting in one frame and Disconnected in
// a later one, which wasConnecting_ remembers; that later call also starts the next attempt. The
// failure text stays during retries until a connection or a region change clears it.
void WVTConnectMenu::KeepConnected() {
    cb::RelayClient* relay = MenuRelay();
    if (!relay) return;
    const cb::RelayState state = relay->State();
    if (state == cb::RelayState::Disconnected && wasConnecting_)
        lastFailure_ = std::string("Cannot reach the ") + cb::RelayRegionName(RegionOf(tCurServer)) +
                       " server, retrying...";
    wasConnecting_ = state == cb::RelayState::Connecting;
    if (state == cb::RelayState::Disconnected) {
        if (!relay->Connect(worldwide_room::kRelayGameVersion))
            lastFailure_ = std::string("No server can be reached for ") +
                           cb::RelayRegionName(RegionOf(tCurServer)) + ", retrying...";
        return;
    }
    if (relay->IsConnected()) {
        lastFailure_.clear();
        // Between these frames, and while the link is down, allRooms keeps the last list, so the
        // entries stay.
        if (cb::Time::frameCount() % kRoomListFrames == 0) {
            allRooms = relay->RoomList();
            Restack();
        }
    }
}

WVTRoomInfo* WVTConnectMenu::Entry(const cb::Ref<cb::GameObject>& object) const {
    return object ? object->GetComponent<WVTRoomInfo>() : nullptr;
}

// Mark and sweep: all entries are marked for removal, those whose room still qualifies are
// unmarked, missing ones are created, and one leftover is destroyed. Without a list everything
// stays marked and goes one per frame.
void WVTConnectMenu::SyncEntries() {
    for (const cb::Ref<cb::GameObject>& object : mWVTRoomInfoList)
        if (WVTRoomInfo* entry = Entry(object)) entry->toBeDestroyed = true;
    const std::string version = UserDataController::GetStrVersion();
    if (allRooms) {
        for (const cb::RoomListing& room : *allRooms) {
            auto v = room.properties.find(worldwide_room::kVersionKey);
            if (v == room.properties.end() || v->second != version || !PassesFilter(room, roomFilter))
                continue;
            // The room name is the identity, so two listings with one name share an entry.
            auto same =
                std::find_if(mWVTRoomInfoList.begin(), mWVTRoomInfoList.end(), [&](const auto& object) {
                    WVTRoomInfo* entry = Entry(object);
                    return entry && entry->RoomName() == room.name;
                });
            if (same != mWVTRoomInfoList.end()) {
                WVTRoomInfo* entry = Entry(*same);
                entry->toBeDestroyed = false;
                // Only the count follows the relay; mRoomInfo stays as it was when the entry was
                // created.
                entry->playerCount = room.memberCount;
                continue;
            }
            // The search is checked here for new entries only; shown ones that stop matching fall
            // to the sweep below.
            if (!Matches(room.name, searchString) || !roomEntryTemplate.valid() || !roomObjParent) continue;
            cb::GameObject* object = cb::Object::Instantiate(roomEntryTemplate);
            if (!object) continue;
            // The local pose is read before the parent changes and written back after, so it holds
            // relative to roomObjParent.
            const cb::Vector3 position = object->transform->localPosition();
            const cb::Quaternion rotation = object->transform->localRotation();
            const cb::Vector3 scale = object->transform->localScale();
            object->transform->SetParent(roomObjParent->transform, false);
            object->transform->SetLocalPosition(position);
            object->transform->SetLocalRotation(rotation);
            object->transform->SetLocalScale(scale);
            if (WVTRoomInfo* entry = object->GetComponent<WVTRoomInfo>()) {
                entry->mRoomInfo = room;
                entry->playerCount = room.memberCount;
                entry->toBeDestroyed = false;
            }
            Restack();
            mWVTRoomInfoList.emplace_back(object);
        }
    }
    // Takes the first match only, so five stale entries need five frames. A reference whose object
    // is gone or lacks a WVTRoomInfo counts as stale too.
    auto gone = std::find_if(mWVTRoomInfoList.begin(), mWVTRoomInfoList.end(), [&](const auto& object) {
        WVTRoomInfo* entry = Entry(object);
        return !entry || entry->toBeDestroyed || !Matches(entry->RoomName(), searchString);
    });
    if (gone != mWVTRoomInfoList.end()) {
        if (*gone) cb::Object::Destroy(gone->get());
        mWVTRoomInfoList.erase(gone);
        Restack();
    }
}

// Only raises a flag on the table, so several new rooms in one frame just set it again.
void WVTConnectMenu::Restack() {
    if (!roomObjParent) return;
    if (auto* table = roomObjParent->GetComponent<cb::UITable>()) table->repositionNow = true;
}

// The first case that holds wins, so a failure text hides "Connecting to". The number counts
// entries, after filter and search, including stale ones still waiting for their removal.
void WVTConnectMenu::ShowStatus() {
    if (!statusLabel) return;
    cb::RelayClient* relay = MenuRelay();
    const std::string region = cb::RelayRegionName(RegionOf(tCurServer));
    std::string text;
    if (!relay)
        text = "No server in this game";
    else if (relay->IsConnected())
        text = "Connected to " + region + " - " + std::to_string(mWVTRoomInfoList.size()) +
               (mWVTRoomInfoList.size() == 1 ? " room" : " rooms");
    else if (!lastFailure_.empty())
        text = lastFailure_;
    else
        text = "Connecting to " + region + "...";
    if (statusLabel->text() != text) statusLabel->SetText(text);
}
