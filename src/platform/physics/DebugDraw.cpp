// Wire frames of the colliders in the Bullet world, for Physics::DrawColliders.
#include <cmath>

#include "BulletMath.h"
#include "PhysicsSystem.h"
#include "platform/physics/PhysicsDebugDraw.h"

namespace cb::detail {
namespace {

// Draws the colliders the world currently holds as line segments, for debugging. DrawColliders
// first brings the Bullet side up to date, then finds the world pose of each built shape, picks a
// kind from its role and state, and gives both to a short-lived Wire. Wire works in the shape's
// own frame around its origin; curves become chords through Arc, and the segments pass through
// Line, the one place where the pose is applied.
constexpr int kSegments = 24;
constexpr float kTwoPi = 6.28318530718f;

class Wire {
  public:
    Wire(PhysicsDebugDraw& draw, const btTransform& pose, DebugShapeKind kind)
        : draw_(draw), pose_(pose), kind_(kind) {}

    void Line(const btVector3& a, const btVector3& b) {
        draw_.DrawLine(FromBt(pose_ * a), FromBt(pose_ * b), kind_);
    }

    // An arc around `center` in the plane of unit vectors u and v, from angle a0 to a1 (radians).
    void Arc(const btVector3& center, const btVector3& u, const btVector3& v, float r, float a0, float a1,
             int segments) {
        btVector3 previous = center + (u * std::cos(a0) + v * std::sin(a0)) * r;
        // Starts at 1 because `previous` already holds the point at a0, and ends exactly on a1. A
        // full turn in 24 segments gives chords of 15 degrees.
        for (int i = 1; i <= segments; ++i) {
            const float a = a0 + (a1 - a0) * float(i) / float(segments);
            const btVector3 next = center + (u * std::cos(a) + v * std::sin(a)) * r;
            Line(previous, next);
            previous = next;
        }
    }

    void Box(const btVector3& h) {
        for (int axis = 0; axis < 3; ++axis) {
            // The other two axes, taken cyclically. For axis 0 they are y and z, so corner 2 gives
            // the edge at -h.y, +h.z running along x; three axes with four corners make the 12
            // edges.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (int corner = 0; corner < 4; ++corner) {
                btVector3 a(0, 0, 0);
                a[u] = (corner & 1) ? h[u] : -h[u];
                a[v] = (corner & 2) ? h[v] : -h[v];
                btVector3 b = a;
                a[axis] = -h[axis];
                b[axis] = h[axis];
                Line(a, b);
            }
        }
    }

    void Sphere(float r) {
        const btVector3 o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
        Arc(o, x, y, r, 0, kTwoPi, kSegments);
        Arc(o, y, z, r, 0, kTwoPi, kSegments);
        Arc(o, z, x, r, 0, kTwoPi, kSegments);
    }

    void Capsule(float r, float halfHeight, int axis) {
        btVector3 up(0, 0, 0), u(0, 0, 0), v(0, 0, 0);
        up[axis] = 1;
        u[(axis + 1) % 3] = 1;
        v[(axis + 2) % 3] = 1;
        const btVector3 top = up * halfHeight, bottom = -up * halfHeight;
        Arc(top, u, v, r, 0, kTwoPi, kSegments);
        Arc(bottom, u, v, r, 0, kTwoPi, kSegments);
        for (const btVector3& side : {u, -u, v, -v}) Line(top + side * r, bottom + side * r);
        // Half a turn from u through up to -u draws the cap's outline; the bottom caps use -up so
        // that they bulge the other way. Half the segments keep the chords at 15 degrees.
        Arc(top, u, up, r, 0, kTwoPi / 2, kSegments / 2);
        Arc(top, v, up, r, 0, kTwoPi / 2, kSegments / 2);
        Arc(bottom, u, -up, r, 0, kTwoPi / 2, kSegments / 2);
        Arc(bottom, v, -up, r, 0, kTwoPi / 2, kSegments / 2);
    }

    void Shape(const btCollisionShape& shape) {
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                Box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                Sphere(float(static_cast<const btSphereShape&>(shape).getRadius()));
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(shape);
                // getHalfHeight is half the cylinder without the caps: a capsule of radius 0.5 and
                // height 2 gives 0.5, and the caps add the rest.
                Capsule(float(c.getRadius()), float(c.getHalfHeight()), c.getUpAxis());
                break;
            }
            default:
                break;
        }
    }

  private:
    PhysicsDebugDraw& draw_;
    btTransform pose_;
    DebugShapeKind kind_;
};

// The order decides: a trigger on a dynamic body is shown as a trigger, whatever the body does.
DebugShapeKind KindOf(const ColliderSlot& slot) {
    if (slot.trigger) return DebugShapeKind::Trigger;
    if (slot.isCharacter) return DebugShapeKind::Character;
    const BodySlot* body = slot.group->body.get();
    if (!body || !body->body) return DebugShapeKind::Static;
    if (body->kinematic) return DebugShapeKind::Kinematic;
    return body->body->isActive() ? DebugShapeKind::Dynamic : DebugShapeKind::Sleeping;
}

}  // namespace

void PhysicsSystem::DrawColliders(PhysicsDebugDraw& draw) {
    Sync(false);
    for (ObjectGroup* group : groups_) {
        for (auto& slot : group->colliders) {
            // A group left out for a non-finite transform has no shapes.
            if (!slot->shape) continue;
            btTransform pose;
            if (slot->object)
                pose = slot->object->getWorldTransform();
            else if (group->body && group->body->body)
                pose = group->body->body->getWorldTransform() *
                       btTransform(btQuaternion::getIdentity(), slot->offset);
            else
                continue;
            Wire(draw, pose, KindOf(*slot)).Shape(*slot->shape);
        }
    }
}

}  // namespace cb::detail
