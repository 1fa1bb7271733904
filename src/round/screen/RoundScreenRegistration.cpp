// Scene name and delayed call of the round screen's input link.
#include "platform/engine/TypeRegistry.h"
#include "round/ZTUIEventInteract.h"

void RegisterRoundScreenComponents() {
    cb::RegisterComponent<ZTUIEventInteract>("ZTUIEventInteract")
        .Field("fireButtonCanPress", &ZTUIEventInteract::fireButtonCanPress)
        .Message("ResetFireButton", &ZTUIEventInteract::ResetFireButton);
}
