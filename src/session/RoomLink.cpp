// The link of the run and the relay client adapter.
#include "session/RoomLink.h"

#include "session/RelayRoomLink.h"

namespace {
RoomLink* gCurrent = nullptr;
}

RoomLink::~RoomLink() {
    if (gCurrent == this) gCurrent = nullptr;
}

RoomLink* RoomLink::Current() {
    return gCurrent;
}
void RoomLink::SetCurrent(RoomLink* link) {
    gCurrent = link;
}

RelayRoomLink::RelayRoomLink(cb::RelayClient& client) : client_(client) {
    client_.SetListener(this);
}

RelayRoomLink::~RelayRoomLink() {
    client_.SetListener(nullptr);
}
