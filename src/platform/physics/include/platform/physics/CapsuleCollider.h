// CapsuleCollider: a capsule collider given by its centre, radius, height and axis.
#pragma once

#include "platform/physics/Collider.h"

namespace cb {

// The radius is scaled by the larger scale factor across the axis, the height by the one along it.
// A height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
  public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // 0 = x, 1 = y, 2 = z (other values are taken as y)

    ColliderGeometry geometry() const override;
};

}  // namespace cb
