// The properties of a worldwide prison room.
#include "session/WorldwideRoom.h"

#include <charconv>

namespace worldwide_room {

// A room's map, version and round length are stored as text properties, and the map and length are
// read back from them by the same keys. A missing map reads as an empty string and a missing
// length as 0.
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

std::string MapOf(const cb::RoomProperties& properties) {
    const auto map = properties.find(kMapKey);
    return map == properties.end() ? std::string() : map->second;
}

int RoundMinutesOf(const cb::RoomProperties& properties) {
    const auto time = properties.find(kRoundTimeKey);
    if (time == properties.end()) return 0;
    int minutes = 0;
    const std::string& text = time->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    // The whole text has to be a positive number: "10" gives 10, while "10m", "0" and "-5" give 0,
    // the same answer as a missing property.
    return ec == std::errc() && end == text.data() + text.size() && minutes > 0 ? minutes : 0;
}

}  // namespace worldwide_room
