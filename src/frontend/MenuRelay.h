// The relay connection of the run as the menus see it: the run's room link when it goes over the
// relay client, else nothing (a scene tested on its own, or a program without a relay).
#pragma once

#include "session/RelayRoomLink.h"
#include "session/RoomLink.h"

inline RelayRoomLink* MenuRelayLink() {
    return dynamic_cast<RelayRoomLink*>(RoomLink::Current());
}

inline cb::RelayClient* MenuRelay() {
    RelayRoomLink* link = MenuRelayLink();
    return link ? &link->client() : nullptr;
}
