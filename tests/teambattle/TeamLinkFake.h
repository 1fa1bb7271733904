// The session's fake room link as the team battle room shows it: its room name and size, and
// addressed messages under the team battle's relay call.
#pragma once

#include "FakeRoomLink.h"

class TeamLinkFake : public FakeRoomLink {
  public:
    TeamLinkFake() {
        roomName = "Battle 3";
        memberCount = 2;
        maxMembers = 20;
        addressedCall = "TransMessageToObject";
    }
};
