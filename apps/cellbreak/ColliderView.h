// ColliderView: the physics colliders as the renderer's debug lines (F3 in the window).
#pragma once

#include "platform/engine/Math.h"
#include "platform/physics/PhysicsDebugDraw.h"

namespace cb::client {

// Colours by kind: static grey-green, triggers yellow, moving bodies cyan, sleeping ones blue,
// kinematic magenta, characters orange.
Color ColliderColour(DebugShapeKind kind);

class ColliderView final : public PhysicsDebugDraw {
  public:
    void DrawLine(const Vector3& from, const Vector3& to, DebugShapeKind kind) override;
};

// Makes the renderer ask the physics for its wire frames each frame the view is on. Once per process.
void InstallColliderView();

}  // namespace cb::client
