// Light: the scene's directional light (the sun), shining along its object's forward (+z).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace cb {

class Light : public Behaviour {
  public:
    Light();
    ~Light() override;

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    // The light the renderer uses: the first enabled light of an active object, or null.
    static Light* main();
};

}  // namespace cb
