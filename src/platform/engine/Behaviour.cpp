// Behaviour: the enabled flag and its OnEnable/OnDisable.
#include "platform/engine/Behaviour.h"

#include "WorldState.h"
#include "platform/engine/World.h"

namespace cb {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_ || !alive()) return;
    // The flag changes before the lifecycle call, so code run by that call reads the new value,
    // and setting the same value again from there returns early.
    enabled_ = enabled;
    detail::WorldState& w = gameObject->world().state();
    if (enabled && gameObject->activeInHierarchy())
        detail::Lifecycle::ActivateBehaviour(w, *this);
    else if (!enabled)
        detail::Lifecycle::DeactivateBehaviour(w, *this);
}

}  // namespace cb
