// The world-event hub: its live instance and the guarded prop-creation event.
#include "round/ZTSynEvent.h"

#include "platform/engine/Log.h"

ZTSynEvent* ZTSynEvent::mInstance = nullptr;

void ZTSynEvent::GenPropCreateEvent(ZTProp* prop) {
    OnPropCreate.RaiseReporting([] { cb::Log::Info("<<< Exception at GenPropCreateEvent!"); }, prop);
}
