// CapsuleCollider: a capsule collider given by its centre, radius, height and axis.
#include "platform/physics/CapsuleCollider.h"

namespace cb {

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = height;
    g.direction = (direction == 0 || direction == 2) ? direction : 1;
    return g;
}

}  // namespace cb
