// Physics: ray casts, gravity and the layer collision matrix of the current world.
#pragma once

#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

namespace cb {

class PhysicsDebugDraw;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers() says (false unless changed)
    Ignore,
    Collide,
};

// The bit of one layer in a layer mask (layers 0..31).
constexpr int LayerBit(int layer) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}

// Operations on the physics of World::Current(). Colliders of inactive objects and disabled
// colliders are never seen.
class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~LayerBit(IgnoreRaycastLayer);

    // The nearest collider on the ray within maxDistance whose layer is in layerMask. A ray that
    // starts inside a collider does not see that collider. A zero direction finds nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, nearest first, one hit per collider.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Acceleration of every rigid body that uses gravity; (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The 32 x 32 layer collision matrix, symmetric; every pair collides by default. Ignored
    // pairs neither block nor fire triggers; ray casts use their own layer mask instead.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Pushes every transform change to the physics world now. Queries do it on their own once
    // per frame; call this after moving objects when a query in the same frame must see it.
    static void SyncTransforms();

    // Wire frames of every collider in the world.
    static void DrawColliders(PhysicsDebugDraw& draw);
};

// Registers the physics component types and their scene fields ("BoxCollider", "SphereCollider",
// "CapsuleCollider", "Rigidbody", "CharacterController"). Call once at start.
void RegisterPhysicsComponents();

}  // namespace cb
