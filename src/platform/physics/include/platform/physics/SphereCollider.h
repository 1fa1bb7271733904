// SphereCollider: a sphere collider given by its centre and radius in the object's local space.
#pragma once

#include "platform/physics/Collider.h"

namespace cb {

// A non-uniform scale grows the sphere by the largest of the three scale factors.
class SphereCollider : public Collider {
  public:
    Vector3 center;
    float radius = 0.5f;

    ColliderGeometry geometry() const override;
};

}  // namespace cb
