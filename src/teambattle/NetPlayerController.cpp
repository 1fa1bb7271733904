// The networked soldier's registration.
#include "teambattle/NetPlayerController.h"

#include "platform/engine/TypeRegistry.h"

void NetPlayerController::Register() {
    cb::RegisterComponent<NetPlayerController>("NetPlayerController");
}
