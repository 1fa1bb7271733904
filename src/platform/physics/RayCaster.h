// RayCaster: exact ray tests for the shapes colliders are made of, and a walk of the broadphase
// tree that skips everything behind the nearest hit found so far.
#pragma once

#include <btBulletCollisionCommon.h>

#include <functional>
#include <vector>

namespace cb::detail {

struct RayQuery {
    btVector3 from;
    btVector3 direction;  // unit length
};

struct ShapeHit {
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};  // unit, facing the ray
    int child = -1;             // child index for compound shapes
};

// The first entry of the ray into the shape within `maxDistance`. A shape that contains the ray's
// origin is not hit at all, so rays cast from inside a body (a camera in its player) pass out.
bool RayShape(const btCollisionShape& shape, const btTransform& pose, const RayQuery& ray, float maxDistance,
              ShapeHit& hit);

// Calls `visit` with every Bullet object whose box the ray meets before `reach`; `visit` may lower
// `reach` (to the distance of the nearest hit) to prune the rest of the walk.
void WalkRay(const btDbvtBroadphase& broadphase, const RayQuery& ray, float& reach,
             const std::function<void(const btCollisionObject&)>& visit);

}  // namespace cb::detail
