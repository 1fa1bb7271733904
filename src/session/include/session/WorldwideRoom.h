// WorldwideRoom: what a worldwide prison room carries on the relay, shared by the menus that create
// and list rooms and by the practice robbers that open one for the player.
#pragma once

#include <string>

#include "platform/net/RelayTypes.h"

namespace worldwide_room {

// The relay's game-version text: players of other builds never meet.
inline constexpr const char* kRelayGameVersion = "hfr_gxnft_i5.8.3";
// The room properties, all listed for the lobby so the room list can show them.
inline constexpr const char* kMapKey = "map";
inline constexpr const char* kVersionKey = "version";
inline constexpr const char* kRoundTimeKey = "roundtime";

// A visible, open room of at most `maxPlayers` playing `map` for `roundMinutes`, marked with the
// game's network version text.
cb::RoomOptions Options(const std::string& map, const std::string& version, int roundMinutes, int maxPlayers);

// A room's map, or "" when it names none.
std::string MapOf(const cb::RoomProperties& properties);
// A room's round time in minutes, or 0 when it names none or the text is no whole number.
int RoundMinutesOf(const cb::RoomProperties& properties);

}  // namespace worldwide_room
