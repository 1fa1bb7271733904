// UnloadResource: when the scene ends, frees the sounds, meshes and animation clips it loaded.
#pragma once

#include "platform/engine/Behaviour.h"

// Placed once in a scene; its destruction with the scene empties the platform's asset caches, so
// the next scene loads only what it uses. What is still playing keeps its own clip alive.
class UnloadResource : public cb::Behaviour {
  public:
    void OnDestroy() override;
    static void Register();
};
