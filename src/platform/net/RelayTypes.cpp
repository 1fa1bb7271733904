// Names of the relay's enumerations, as they appear in logs and diagnostics.
#include "platform/net/RelayTypes.h"

namespace cb {

// Turns the relay's region, state and room-failure values into fixed text, and a region also into
// an index from 0 to 3. RelayRegionName uses RelayRegionIndex as the position in its table, while
// the state and failure names come straight from a switch. A value that no case covers still gets
// an answer: index 0 for a region, a word for "unknown" for the others.
int RelayRegionIndex(RelayRegion region) {
    switch (region) {
        case RelayRegion::EU:
            return 1;
        case RelayRegion::ASIA:
            return 2;
        case RelayRegion::JP:
            return 3;
        default:
            return 0;
    }
}

const char* RelayRegionName(RelayRegion region) {
    // The order must follow RelayRegionIndex: ASIA gives 2 and kNames[2] is "ASIA". A region
    // without a case there reads as "US".
    static const char* const kNames[kRelayRegionCount] = {"US", "EU", "ASIA", "JP"};
    return kNames[RelayRegionIndex(region)];
}

const char* RelayStateName(RelayState state) {
    switch (state) {
        case RelayState::Disconnected:
            return "Disconnected";
        case RelayState::Connecting:
            return "Connecting";
        case RelayState::ConnectedToLobby:
            return "ConnectedToLobby";
        case RelayState::Joining:
            return "Joining";
        case RelayState::InRoom:
            return "InRoom";
        case RelayState::Disconnecting:
            return "Disconnecting";
        case RelayState::Rejoining:
            return "Rejoining";
    }
    // Reached only by a value outside the cases, such as one cast from a number.
    return "Unknown";
}

const char* RoomFailureName(RoomFailure failure) {
    switch (failure) {
        case RoomFailure::NameTaken:
            return "name taken";
        case RoomFailure::Full:
            return "full";
        case RoomFailure::Closed:
            return "closed";
        case RoomFailure::Missing:
            return "missing";
        case RoomFailure::Invalid:
            return "invalid";
        case RoomFailure::ServerFull:
            return "server full";
        case RoomFailure::NotAllowed:
            return "not allowed";
    }
    return "unknown";
}

}  // namespace cb
