// The ten-frame cycle in which doors and valves refresh their rotation, each in the phase of its door id.
#pragma once

#include "platform/engine/Time.h"

inline constexpr int ZT_REFRESH_CYCLE = 10;

// door id / 3: ids 0..25 spread over phases 0..8; DoorIDNULL (255) gives 85, which no frame matches.
inline int ZTRefreshPhase(int doorId) {
    return doorId / 3;
}

inline bool ZTIsRefreshFrame(int phase) {
    return cb::Time::frameCount() % ZT_REFRESH_CYCLE == phase;
}
