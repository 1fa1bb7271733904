// SphereCollider: a sphere collider given by its centre and radius in the object's local space.
#include "platform/physics/SphereCollider.h"

namespace cb {

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

}  // namespace cb
