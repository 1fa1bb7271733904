// BoxCollider: a box collider given by its centre and size in the object's local space.
#include "platform/physics/BoxCollider.h"

namespace cb {

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = center;
    g.size = size;
    return g;
}

}  // namespace cb
