// The chat panel's command event, through which a gesture command reaches the local player.
#pragma once

#include "platform/engine/Event.h"

// Raised with the command's `ZTActionStatus` as its integer value (SitDown 6 .. Hug 11); the
// movement controller subscribes while it is enabled.
struct ZTCommandEvents {
    static inline cb::Event<int> OnGetCommand;
};
