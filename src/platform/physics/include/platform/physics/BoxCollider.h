// BoxCollider: a box collider given by its centre and size in the object's local space.
#pragma once

#include "platform/physics/Collider.h"

namespace cb {

class BoxCollider : public Collider {
  public:
    Vector3 center;
    Vector3 size = Vector3::one();  // full size along each local axis

    ColliderGeometry geometry() const override;
};

}  // namespace cb
