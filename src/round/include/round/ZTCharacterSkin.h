// A robber avatar's skin: the body and hat materials of the record's skin item.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class GameObject;
class Material;
}  // namespace cb
class ZTPlayerInfo;

class ZTCharacterSkin : public cb::Behaviour {
  public:
    // Index-aligned, in skin order: entry k of both belongs to the same skin.
    std::vector<std::shared_ptr<cb::Material>> robberBodySkin;
    std::vector<std::shared_ptr<cb::Material>> robberHatSkin;
    cb::Ref<cb::GameObject> handleft, handright, head, hat, trunk, legleft, legright;
    cb::Ref<ZTPlayerInfo> pInfo;

    void Start() override;
};
