// WVTConnectMenu: the region choice, the connection to the relay kept alive, and the scrolling list
// of room entries kept in step with the relay's room list (this version's rooms, by search text).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/net/RelayTypes.h"

namespace cb {
class UILabel;
}
class WVTRoomInfo;

class WVTConnectMenu : public cb::Behaviour {
  public:
    // The stored region choice ("CurServerTagSaved"); the numbers are those of the relay's regions.
    enum class WWServerList : int { Default = 0, US = 1, EU = 2, ASIA = 3, JP = 4 };
    static constexpr const char* kServerTagKey = "CurServerTagSaved";
    static constexpr int kRoomListFrames = 32;

    std::optional<std::vector<cb::RoomListing>> allRooms;
    std::string newRoomName;
    WWServerList tCurServer = WWServerList::Default;
    std::string playerName;
    std::vector<cb::Ref<cb::GameObject>> mWVTRoomInfoList;
    cb::Prefab roomEntryTemplate;
    cb::Ref<cb::GameObject> roomObjParent;
    cb::Ref<cb::GameObject> viewCamera;
    cb::Vector3 viewCameraInitPos;
    cb::Ref<cb::UILabel> searchInputLabel;
    std::string searchString;
    // Which rooms the filter boxes let through: 0 all, 1 not full, 2 with players.
    int roomFilter = 0;
    // The connection's state in words for the player (not connected, no relay reachable ...).
    cb::Ref<cb::UILabel> statusLabel;

    void Awake() override;
    void Update() override;

    void SwitchToServer(WWServerList serverSelect);
    void SwitchToServerMessage(int serverSelect) { SwitchToServer(static_cast<WWServerList>(serverSelect)); }
    void RemoveAllRoomObjs();
    void ResetViewCameraPos();
    static std::string GetRealmapName(const std::string& sceneName);
    static bool PassesFilter(const cb::RoomListing& room, int filter);

  private:
    void KeepConnected();
    void SyncEntries();
    void ShowStatus();
    void Restack();
    WVTRoomInfo* Entry(const cb::Ref<cb::GameObject>& object) const;
    std::string lastFailure_;
    bool wasConnecting_ = false;
};
