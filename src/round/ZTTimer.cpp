// The chest-box reveal clock; each device times the steps from its own scene start.
#include "round/ZTTimer.h"

#include "round/ZTSpwanProp.h"

void ZTTimer::GenChestBoxProp() {
    if (ZTSpwanProp::mInstance) ZTSpwanProp::mInstance->GenChestBoxProp();
}

cb::Task ZTTimer::RevealLoop() {
    co_await cb::Seconds(kFirstReveal);
    while (true) {
        GenChestBoxProp();
        co_await cb::Seconds(kRevealInterval);
    }
}
