// Dresses the local player's first-person hands in the chosen skin.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace cb {
class Material;
}

class ZTExampleSkin : public cb::Behaviour {
  public:
    static ZTExampleSkin* mInstance;

    // The first-person hand material, shared by every hand model of the weapons.
    std::shared_ptr<cb::Material> handmaterial;
    // In skin order; each is found by the skin item's head material name.
    std::vector<std::shared_ptr<cb::Material>> robberHandSkin;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
};
