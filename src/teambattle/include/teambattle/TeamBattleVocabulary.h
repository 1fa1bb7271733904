// The team battles' enumerations: stored and sent as decimal integers; team names also as text.
#pragma once

#include <cstdint>
#include <string>

#include "botbattle/PlayerStatus.h"
#include "botbattle/WeaponType.h"

// A received value outside the listed members is kept as it came (the fixed underlying type makes
// that well defined).

enum class MultiMode : std::int32_t { LocalWiFi = 0, CloudOnline = 1 };

enum class TeamType : std::int32_t { Nil = 0, Cop = 1, Robber = 2 };

// No member 0.
enum class ConnectStatus : std::int32_t {
    Nil = 1,
    ConnectedToServer = 2,
    Ready = 3,
    WaitForOtherPlayers = 4,
    InGame = 5,
    EndGame = 6,
    DisconnectedToServer = 7,
};

// The member name ("Nil", "Cop", "Robber"); a value outside the members as its decimal number, so
// that it never matches an avatar's name.
std::string TeamTypeName(TeamType team);
