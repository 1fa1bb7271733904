// One room entry: its texts filled once, the player count every frame, a click joins.
#include "frontend/WVTRoomInfo.h"

#include "frontend/MultiplayerSelectDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIDraggableCamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "session/WorldwideRoom.h"

namespace {

// One row per scene name; the scene is the key, and several scenes may share a name and sprite.
struct MapEntry {
    const char* scene;
    const char* name;
    const char* sprite;
};
// The prison rooms, then the team battles' arenas on the relay ("_1") and on the local link.
constexpr MapEntry kMaps[] = {{"ZTScene1_1", "West Prison", "map_1"},
                              {"ZTScene2_1", "Christmas Prison", "map_2"},
                              {"ZTScene3_1", "Pirate Ship", "map_3"},
                              {"ZTScene1", "West Prison", "map_1"},
                              {"FreeRun3_1", "Yard (Team)", "map_team_3"},
                              {"FreeRun4_1", "Docks (Team)", "map_team_4"},
                              {"FreeRun5_1", "Streets (Team)", "map_team_5"},
                              {"FreeRun6_1", "Court (Team)", "map_team_6"},
                              {"FreeRun7_1", "Sand Yard (Team)", "map_team_7"},
                              {"FreeRun8_1", "Night Docks (Team)", "map_team_8"},
                              {"FreeRun9_1", "Dusk Streets (Team)", "map_team_9"},
                              {"FreeRun10_1", "Green Court (Team)", "map_team_10"},
                              {"FreeRun3", "Yard (Team)", "map_team_3"},
                              {"FreeRun4", "Docks (Team)", "map_team_4"},
                              {"FreeRun5", "Streets (Team)", "map_team_5"},
                              {"FreeRun6", "Court (Team)", "map_team_6"},
                              {"FreeRun7", "Sand Yard (Team)", "map_team_7"},
                              {"FreeRun8", "Night Docks (Team)", "map_team_8"},
                              {"FreeRun9", "Dusk Streets (Team)", "map_team_9"},
                              {"FreeRun10", "Green Court (Team)", "map_team_10"}};

// Exact, case-sensitive match, which is why "ZTScene1" and "ZTScene1_1" each need a row. Returns
// nullptr for an unlisted scene; both callers test for it.
const MapEntry* FindMap(const std::string& scene) {
    for (const MapEntry& map : kMaps)
        if (scene == map.scene) return &map;
    return nullptr;
}

// RoomName returns a reference, so the empty answer has to be an object that outlives the call.
const std::string kNoName;

}  // namespace

// "FreeRun3_1" becomes "Yard (Team)"; a scene without a row is shown under its own scene name.
std::string WVTRoomInfo::GetRealmapName(const std::string& sceneName) {
    const MapEntry* map = FindMap(sceneName);
    return map ? map->name : sceneName;
}

std::string WVTRoomInfo::GetRealmapSpriteName(const std::string& sceneName) {
    const MapEntry* map = FindMap(sceneName);
    return map ? map->sprite : sceneName;
}

// The reference points into mRoomInfo, so it must not be kept beyond a change of mRoomInfo or the
// entry's destruction.
const std::string& WVTRoomInfo::RoomName() const {
    return mRoomInfo ? mRoomInfo->name : kNoName;
}

// Entries are instantiated from a template, so the camera that dragging should move is looked up
// by name in the running scene.
void WVTRoomInfo::Start() {
    auto* drag = GetComponent<cb::UIDragCamera>();
    cb::GameObject* view = cb::GameObject::Find("View Camera");
    if (drag && view) drag->draggableCamera = view->GetComponent<cb::UIDraggableCamera>();
}

// Does nothing until WVTConnectMenu has filled mRoomInfo, so the one-time texts are not spent on
// an entry without a room.
void WVTRoomInfo::Update() {
    if (!mRoomInfo) return;
    if (!hasBeenSetted) {
        hasBeenSetted = true;
        auto map = mRoomInfo->properties.find(worldwide_room::kMapKey);
        // A room without the map property gives an empty scene name, which has no row and so
        // passes unchanged to the label and the sprite.
        const std::string scene = map == mRoomInfo->properties.end() ? std::string() : map->second;
        if (mapNameLabel) mapNameLabel->SetText(GetRealmapName(scene));
        if (roomNameLabel) roomNameLabel->SetText(mRoomInfo->name);
        if (mapLogoSprite) mapLogoSprite->SetSpriteName(GetRealmapSpriteName(scene));
    }
    // The count comes from playerCount, which the menu keeps current, not from the listing stored
    // at creation: 3 players in a room for 8 give "3/8". The label is written only when this text
    // changes.
    const std::string players = std::to_string(playerCount) + "/" + std::to_string(mRoomInfo->maxMembers);
    if (PlayerNumberLabel && PlayerNumberLabel->text() != players) PlayerNumberLabel->SetText(players);
}

// Ignores clicks while the entry is disabled or has no room yet. The director receives the listing
// stored when the entry was created.
void WVTRoomInfo::OnClick() {
    if (!enabled() || !mRoomInfo) return;
    if (MultiplayerSelectDirector* director = MultiplayerSelectDirector::mInstance)
        director->WWJoinRoomNStart(*mRoomInfo);
}
