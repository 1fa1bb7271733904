// PhysicsDebugDraw: the line sink through which the colliders of a world are shown for debugging.
#pragma once

#include "platform/engine/Math.h"

namespace cb {

// What a collider is, for the colour a renderer gives it.
enum class DebugShapeKind {
    Static,     // a solid collider without a rigid body
    Trigger,    // any trigger
    Dynamic,    // part of a moving rigid body
    Sleeping,   // part of a rigid body at rest
    Kinematic,  // part of a kinematic rigid body
    Character,  // a character controller
};

// Implemented by the renderer (or a test). Physics::DrawColliders calls DrawLine for the wire frame
// of every collider in the world: 12 edges per box, three great circles per sphere, and for a
// capsule the circles at both ends of its axis, two arcs across each cap and four side lines.
class PhysicsDebugDraw {
  public:
    virtual ~PhysicsDebugDraw() = default;
    virtual void DrawLine(const Vector3& from, const Vector3& to, DebugShapeKind kind) = 0;
};

}  // namespace cb
