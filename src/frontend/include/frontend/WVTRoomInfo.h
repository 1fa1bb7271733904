// WVTRoomInfo: one room entry of the worldwide list: map name and picture, room name, player count;
// a click joins the room.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/net/RelayTypes.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {
class UILabel;
class UISprite;
}  // namespace cb

class WVTRoomInfo : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    std::optional<cb::RoomListing> mRoomInfo;
    bool toBeDestroyed = false;
    bool hasBeenSetted = false;
    int playerCount = 0;
    cb::Ref<cb::UILabel> mapNameLabel;
    cb::Ref<cb::UILabel> PlayerNumberLabel;
    cb::Ref<cb::UILabel> roomNameLabel;
    cb::Ref<cb::UISprite> mapLogoSprite;

    const std::string& RoomName() const;
    void Start() override;
    void Update() override;
    void OnClick() override;

    static std::string GetRealmapName(const std::string& sceneName);
    static std::string GetRealmapSpriteName(const std::string& sceneName);
};
