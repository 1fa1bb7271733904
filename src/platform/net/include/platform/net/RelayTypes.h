// Value types shared by the relay client, the relay server and the wire codec.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace cb {

// Region choice of the relay service; the numbers match the stored server choice.
enum class RelayRegion : int { Default = 0, US = 1, EU = 2, ASIA = 3, JP = 4 };

// Number of real regions (Default is an alias of US).
inline constexpr int kRelayRegionCount = 4;

// Index 0..3 of the region that actually serves `region` (Default and unknown values mean US).
int RelayRegionIndex(RelayRegion region);

// "US", "EU", "ASIA", "JP" for the real regions; Default reads "US".
const char* RelayRegionName(RelayRegion region);

// Where the client is in its life with the service.
// Rejoining: the connection was lost in a room; the client is taking its held place back.
enum class RelayState {
    Disconnected,
    Connecting,
    ConnectedToLobby,
    Joining,
    InRoom,
    Disconnecting,
    Rejoining
};

const char* RelayStateName(RelayState state);

// One typed argument of a named remote call: text, list of texts, flag, integer, float.
using CallArg = std::variant<std::string, std::vector<std::string>, bool, std::int32_t, float>;

// Custom properties of a room: key to text.
using RoomProperties = std::map<std::string, std::string>;

// What a creator asks for. A maximum of 0 means the server's hard cap; a larger request is lowered to it.
struct RoomOptions {
    bool visible = true;  // listed in the lobby; a hidden room is still joinable by name
    bool open = true;     // accepts new members
    int maxMembers = 16;
    RoomProperties properties;
    std::vector<std::string> lobbyKeys;  // the property keys that the lobby's room list shows
};

// One room as the lobby lists it: only the properties its creator listed for the lobby.
struct RoomListing {
    std::string name;
    int memberCount = 0;
    int maxMembers = 0;
    bool open = true;
    RoomProperties properties;
};

// Why a create or join was refused.
enum class RoomFailure : std::uint8_t {
    NameTaken = 1,   // create: a room of that name exists in this lobby
    Full = 2,        // join: the room holds its maximum
    Closed = 3,      // join: the room is closed to new members
    Missing = 4,     // join: no room of that name in this lobby
    Invalid = 5,     // bad name or options
    ServerFull = 6,  // the server holds its maximum of rooms
    NotAllowed = 7,  // asked while already in a room, or before the lobby was reached
};

const char* RoomFailureName(RoomFailure failure);

// How a member left its room.
enum class LeaveCause : std::uint8_t { Left = 1, TimedOut = 2 };

// A member of the current room as the client knows it.
struct RoomMember {
    int number = 0;
    std::string name;
};

// A remote call as received: the sender's member number is stamped by the server.
struct RemoteCall {
    int sender = 0;
    std::string method;
    std::vector<CallArg> args;
    bool reliable = true;
};

}  // namespace cb
