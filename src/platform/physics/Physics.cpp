// Physics: ray casts, gravity and the layer collision matrix of the current world.
#include "platform/physics/Physics.h"

#include "PhysicsSystem.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cb {
namespace {

// Queries on a world without colliders need no system; settings do.
detail::PhysicsSystem* Existing() {
    return detail::PhysicsSystem::Find(World::Current());
}
// Creates the system when the world has none, so a setting made before the first collider is kept:
// colliders enabled later join this same system.
detail::PhysicsSystem& Needed() {
    return detail::PhysicsSystem::Of(World::Current());
}

// The global setting is looked up at the time of the query. Every explicit value other than
// Collide leaves triggers out.
bool HitTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers();
    return q == QueryTriggerInteraction::Collide;
}

}  // namespace

// The null hit asks for a plain yes or no, which spares filling in a RaycastHit.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    detail::PhysicsSystem* system = Existing();
    return system &&
           system->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), nullptr);
}

// `hit` is written only when something was struck; on false it keeps whatever the caller had in
// it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    detail::PhysicsSystem* system = Existing();
    return system && system->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// Hits come back nearest first, and the list is empty when nothing was struck or the ray has no
// usable length or direction.
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    detail::PhysicsSystem* system = Existing();
    if (!system) return {};
    return system->RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

// Reading gravity does not create a system; until there is one, this fixed value is the answer.
Vector3 Physics::gravity() {
    detail::PhysicsSystem* system = Existing();
    return system ? system->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& g) {
    Needed().SetGravity(g);
}

// False as long as the world has no system, so UseGlobal then means that triggers are not hit.
bool Physics::queriesHitTriggers() {
    detail::PhysicsSystem* system = Existing();
    return system && system->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    Needed().queriesHitTriggers = hit;
}

// The flag is turned round, since the matrix stores who collides: ignoring 8 and 9 stores false
// for that pair. A real change rebuilds every group in the world, so this is a call for setup
// rather than for each frame.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Needed().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    detail::PhysicsSystem* system = Existing();
    // A fresh matrix gives the same answer as an untouched world: valid layers are not ignored,
    // while a layer such as 40 collides with nothing and is reported as ignored.
    if (!system) return !detail::LayerMatrix().Collides(layer1, layer2);
    return !system->layers().Collides(layer1, layer2);
}

// Forces the sync even if one has already run in this frame. Game code that moves a transform and
// then casts a ray in the same frame needs this, because queries sync at most once per frame and
// step.
void Physics::SyncTransforms() {
    if (detail::PhysicsSystem* system = Existing()) system->Sync(true);
}

void Physics::DrawColliders(PhysicsDebugDraw& draw) {
    if (detail::PhysicsSystem* system = Existing()) system->DrawColliders(draw);
}

void RegisterPhysicsComponents() {
    // isTrigger is a member of Collider, so its pointer has the type bool Collider::*; the cast
    // turns it into a member pointer of the component being registered.
    RegisterComponent<BoxCollider>("BoxCollider")
        .Field("isTrigger", static_cast<bool BoxCollider::*>(&Collider::isTrigger))
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    RegisterComponent<SphereCollider>("SphereCollider")
        .Field("isTrigger", static_cast<bool SphereCollider::*>(&Collider::isTrigger))
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", static_cast<bool CapsuleCollider::*>(&Collider::isTrigger))
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    // isTrigger is not among these fields; Build treats a character as solid whatever that flag
    // says.
    RegisterComponent<CharacterController>("CharacterController")
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance);
    // Plain writes to these fields are enough: each sync reads them again, and a changed
    // isKinematic rebuilds the body.
    RegisterComponent<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace cb
