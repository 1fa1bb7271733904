// Bullet shapes for collider geometry at a given scale.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/Collider.h"

namespace cb::detail {

// The shape of `geometry` scaled by `scale` (absolute values), centred on its own origin, and in
// `offset` the scaled centre in the object's frame.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry, Vector3 scale,
                                            btVector3& offset);

}  // namespace cb::detail
