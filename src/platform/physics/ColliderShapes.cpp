// Bullet shapes for collider geometry at a given scale.
#include "ColliderShapes.h"

#include <algorithm>
#include <cmath>

#include "BulletMath.h"

namespace cb::detail {
namespace {

// Below this a dimension is taken as this: Bullet's shapes misbehave at zero size.
constexpr float kMinDimension = 1e-4f;
constexpr float kBoxMargin = 0.04f;

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 2 ? v.z : v.y);
}

std::unique_ptr<btCollisionShape> MakeBox(Vector3 half) {
    half = Vector3::Max(half, Vector3(kMinDimension, kMinDimension, kMinDimension));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the outer size and moves the margin inside; a margin thicker than a tenth of
    // the thinnest side would round the box off.
    box->setMargin(std::min(kBoxMargin, 0.1f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
    radius = std::max(radius, kMinDimension);
    const float cylinder = height - 2.0f * radius;
    if (cylinder <= kMinDimension) return std::make_unique<btSphereShape>(radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g, Vector3 scale, btVector3& offset) {
    offset = ToBt(Vector3::Scale(g.center, scale));
    const Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            return MakeBox(Vector3::Scale(g.size, s) * 0.5f);
        case ColliderGeometry::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(std::fabs(g.radius) * std::max({s.x, s.y, s.z}), kMinDimension));
        case ColliderGeometry::Kind::Capsule: {
            const int axis = (g.direction == 0 || g.direction == 2) ? g.direction : 1;
            const float across =
                axis == 0 ? std::max(s.y, s.z) : (axis == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z));
            return MakeCapsule(std::fabs(g.radius) * across, std::fabs(g.height) * Axis(s, axis), axis);
        }
    }
    return MakeBox(Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace cb::detail
