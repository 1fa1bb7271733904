// The properties of a worldwide prison room.
#include "session/WorldwideRoom.h"

namespace worldwide_room {

cb::RoomOptions Options(const std::string& map, const std::string& version, int roundMinutes,
                        int maxPlayers) {
    cb::RoomOptions options;
    options.visible = true;
    options.open = true;
    options.maxMembers = maxPlayers;
    options.properties = {
        {kMapKey, map}, {kVersionKey, version}, {kRoundTimeKey, std::to_string(roundMinutes)}};
    options.lobbyKeys = {kMapKey, kVersionKey, kRoundTimeKey};
    return options;
}

}  // namespace worldwide_room
