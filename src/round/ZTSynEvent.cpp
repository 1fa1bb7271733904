// The world-event hub's live instance.
#include "round/ZTSynEvent.h"

ZTSynEvent* ZTSynEvent::mInstance = nullptr;
