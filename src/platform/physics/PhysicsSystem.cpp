// PhysicsSystem: the Bullet world behind one engine world: its colliders and bodies, the transform
// synchronisation, the fixed step and the trigger pairs.
#include "PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "ColliderShapes.h"
#include "TriggerOverlap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace cb::detail {
namespace {

// Keeps a Bullet world in line with the engine's objects and carries the results back. Colliders
// and the rigid body of one GameObject share an ObjectGroup; membership and structural changes
// tear its Bullet objects down and build them anew, while a plain move only updates poses. Step
// has a fixed order: Sync takes transforms in, the simulation runs and NearCallback gathers
// overlaps in touching_, WriteBack returns the poses, and UpdateTriggers turns the overlaps into
// events. Bullet objects lead back to their slots through the user pointer and index that Describe
// reads.
constexpr float kDefaultFriction = 0.6f;
constexpr int kAllFilter = -1;

// Decides which pairs Bullet looks at closely: the layer matrix first, then only pairs where
// something can happen. Solid pairs need a dynamic body; trigger pairs need a mover on one side.
// Static and kinematic solids never touch each other, and character controllers find their
// obstacles by sweeping, not through pairs.
class OverlapFilter final : public btOverlapFilterCallback {
  public:
    explicit OverlapFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectInfo a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.ghost || b.ghost) return false;
        if (a.owner && a.owner == b.owner) return false;  // parts of one rigid body
        if (!layers_.Collides(a.layer, b.layer)) return false;
        // Comes before the solid rule because a trigger needs less: a kinematic body entering a
        // static trigger passes here, though neither side is dynamic.
        if (a.trigger || b.trigger) return a.mover || b.mover;
        return a.dynamic || b.dynamic;
    }

  private:
    const LayerMatrix& layers_;
};

bool SamePose(const ObjectGroup& g, Vector3 p, Quaternion q) {
    return g.position == p && g.rotation == q;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The nearest active rigid body above the object, or null when the group has its own. The walk is
// repeated at each check for a rebuild, which is how reparenting and bodies switched on or off
// further up are noticed.
Rigidbody* AncestorBody(const ObjectGroup& group) {
    if (group.body) return nullptr;
    for (const Transform* t = group.object->transform->parent(); t; t = t->parent())
        if (auto* rb = t->gameObject->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Carries the system to the near callback, which Bullet calls with the dispatcher only.
class TriggerDispatcher final : public btCollisionDispatcher {
  public:
    // NearCallback casts the dispatcher it is given to this type, so the world must be built with
    // this one and not with a plain btCollisionDispatcher.
    TriggerDispatcher(btCollisionConfiguration* config, PhysicsSystem* system)
        : btCollisionDispatcher(config), system(system) {}
    PhysicsSystem* system;
};

}  // namespace

// Sums up an object for the filters and queries. The user index tells which slot type the user
// pointer holds, so the two must be set together; an object with neither index counts as a ghost
// and is passed over.
ObjectInfo Describe(const btCollisionObject* object) {
    ObjectInfo info;
    if (!object) return info;
    if (object->getUserIndex() == kColliderSlot) {
        auto* slot = static_cast<ColliderSlot*>(object->getUserPointer());
        info.collider = slot;
        info.layer = slot->group->layer;
        info.trigger = slot->trigger;
        info.mover =
            slot->isCharacter || slot->group->body != nullptr || slot->group->ancestorBody != nullptr;
    } else if (object->getUserIndex() == kBodySlot) {
        auto* body = static_cast<BodySlot*>(object->getUserPointer());
        info.body = body;
        info.layer = body->group->layer;
        info.mover = true;
        info.dynamic = !body->kinematic;
        // With no solid children the body has only its placeholder shape, which must not touch or
        // be hit by anything.
        info.ghost = body->children.empty();
        info.owner = body->rigidbody;
    } else {
        info.ghost = true;
    }
    return info;
}

PhysicsSystem::PhysicsSystem()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get(), this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<OverlapFilter>(layers_)) {
    // Set before the first object joins, because Bullet consults the filter as pairs appear and
    // keeps those it let through.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(&PhysicsSystem::NearCallback);
    world_->setGravity(ToBt(gravity_));
    // Objects that do not move keep their boxes; whoever moves one updates its box (PlacePose).
    world_->setForceUpdateAllAabbs(false);
}

PhysicsSystem::~PhysicsSystem() {
    DetachAll();
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
    return world.GetOrAddSystem<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Find(World& world) {
    return world.GetSystem<PhysicsSystem>();
}

// The flag goes up first so that components enabled later during shutdown cannot join again. The
// destructor detaches once more, which then finds no groups.
void PhysicsSystem::OnShutdown() {
    shutDown_ = true;
    DetachAll();
}

void PhysicsSystem::OnFixedStep(float fixedDeltaTime) {
    Step(fixedDeltaTime);
}

// ---- membership -------------------------------------------------------------------------------

ObjectGroup& PhysicsSystem::GroupOf(GameObject& object) {
    // Inserts an empty entry for an unknown object, filled in just below. The group lives behind a
    // unique_ptr, so the plain pointers in groups_ and in the slots stay valid when the map grows.
    auto& entry = byObject_[&object];
    if (!entry) {
        entry = std::make_unique<ObjectGroup>();
        entry->object = &object;
        entry->system = this;
        entry->index = groups_.size();
        groups_.push_back(entry.get());
    }
    return *entry;
}

void PhysicsSystem::DropGroupIfEmpty(ObjectGroup& group) {
    if (!group.colliders.empty() || group.body) return;
    Teardown(group);
    const std::size_t at = group.index;
    // Removes without shifting: of five groups, dropping index 1 moves the one at 4 into its place
    // and gives it index 1. If the group is itself the last, it is assigned to itself and then
    // popped.
    groups_[at] = groups_.back();
    groups_[at]->index = at;
    groups_.pop_back();
    byObject_.erase(group.object);  // destroys `group`
}

void PhysicsSystem::Add(Collider& collider) {
    if (shutDown_ || collider.slot_) return;
    ObjectGroup& group = GroupOf(*collider.gameObject);
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->group = &group;
    slot->system = this;
    slot->isCharacter = dynamic_cast<CharacterController*>(&collider) != nullptr;
    collider.slot_ = slot.get();
    group.colliders.push_back(std::move(slot));
    // The whole group is rebuilt because a new solid collider changes the compound shape and
    // inertia of a body on the same object.
    Rebuild(group);
}

// Order matters: the Bullet objects go first, as they point to the shape the slot owns, then the
// slot, and the rest of the group is built again without it. Exit events come last, when the
// system is consistent, because they run game code; the group may be gone by then and is not
// touched any more.
void PhysicsSystem::Remove(Collider& collider, bool deliverExits) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    ObjectGroup& group = *slot->group;
    Teardown(group);
    collider.slot_ = nullptr;
    auto& list = group.colliders;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& s) { return s.get() == slot; }),
               list.end());
    if (!list.empty() || group.body) Build(group);
    DropGroupIfEmpty(group);
    if (deliverExits)
        EndPairsOf(collider);
    else
        pairs_.RemoveAllWith(collider);
}

void PhysicsSystem::Add(Rigidbody& body) {
    if (shutDown_ || body.slot_) return;
    ObjectGroup& group = GroupOf(*body.gameObject);
    if (group.body) return;  // a second rigid body on one object is ignored
    // Until now the solid colliders had Bullet objects of their own. These must leave the world
    // before Build gathers the colliders into the body's compound.
    Teardown(group);
    group.body = std::make_unique<BodySlot>();
    group.body->rigidbody = &body;
    group.body->group = &group;
    body.slot_ = group.body.get();
    Build(group);
}

void PhysicsSystem::Remove(Rigidbody& body) {
    BodySlot* slot = body.slot_;
    if (!slot) return;
    ObjectGroup& group = *slot->group;
    Teardown(group);
    body.slot_ = nullptr;
    // Safe only after Teardown, which takes the Bullet body out of the world. Colliders that
    // remain are then built as separate objects.
    group.body.reset();
    if (!group.colliders.empty()) Build(group);
    DropGroupIfEmpty(group);
}

// Clears the back pointers in the components, which may outlive the system, so that their later
// OnDisable or destructor finds nothing to remove. Pairs are forgotten without exit events.
void PhysicsSystem::DetachAll() {
    for (ObjectGroup* group : groups_) {
        Teardown(*group);
        for (auto& slot : group->colliders) slot->collider->slot_ = nullptr;
        if (group->body) group->body->rigidbody->slot_ = nullptr;
    }
    groups_.clear();
    byObject_.clear();
    pairs_.Clear();
}

// ---- building the Bullet side -----------------------------------------------------------------

void PhysicsSystem::Build(ObjectGroup& group) {
    Transform& t = *group.object->transform;
    group.position = t.position();
    group.rotation = t.rotation();
    group.scale = t.lossyScale();
    // A broken transform must never reach Bullet's tree: NaN boxes corrupt it for everybody. The
    // group stays out of the world until its transform is finite again.
    group.broken = !Finite(group.position) || !Finite(group.rotation) || !Finite(group.scale);
    if (group.broken) {
        Log::Error("Physics: " + group.object->path() +
                   " has a non-finite transform; its colliders are left out");
        // Marked as built although nothing is in the world. NeedsRebuild then waits for finite
        // values, and the error is logged once instead of at every sync.
        group.built = true;
        return;
    }
    group.layer = group.object->layer;
    group.ancestorBody = AncestorBody(group);
    const btTransform pose = ToBt(group.position, group.rotation);

    for (auto& slot : group.colliders) {
        // Geometry and trigger state are kept as built; NeedsRebuild compares the component's
        // fields with these copies.
        slot->geometry = slot->collider->geometry();
        slot->trigger = slot->collider->isTrigger && !slot->isCharacter;
        slot->shape = MakeShape(slot->geometry, group.scale, slot->offset);
    }

    if (BodySlot* body = group.body.get()) {
        Rigidbody& rb = *body->rigidbody;
        body->kinematic = rb.isKinematic;
        body->compound = std::make_unique<btCompoundShape>();
        body->children.clear();
        for (auto& slot : group.colliders) {
            // A compound has one set of collision flags, so triggers cannot share it with solids.
            // They and characters get their own objects further down.
            if (slot->trigger || slot->isCharacter) continue;
            // The compound keeps a plain pointer; the slot goes on owning the shape.
            body->compound->addChildShape(btTransform(btQuaternion::getIdentity(), slot->offset),
                                          slot->shape.get());
            body->children.push_back(slot.get());
        }
        btCollisionShape* shape = body->compound.get();
        if (body->children.empty()) {
            // A Bullet body needs a shape, also for its inertia. This one stands in while there
            // are no solid colliders, and contact response is switched off for it below.
            body->placeholder = std::make_unique<btSphereShape>(0.05f);
            shape = body->placeholder.get();
        }
        // Bullet takes a mass of zero to mean a body that does not move, so a dynamic body gets at
        // least this much. Kinematic bodies are given zero on the next line for that very reason.
        body->mass = std::max(rb.mass, 1e-7f);
        const float mass = body->kinematic ? 0.0f : body->mass;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = kDefaultFriction;
        info.m_startWorldTransform = pose;
        body->body = std::make_unique<btRigidBody>(info);
        btRigidBody& b = *body->body;
        if (body->kinematic) {
            b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.forceActivationState(DISABLE_DEACTIVATION);
        }
        if (body->children.empty())
            b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b.setUserPointer(body);
        b.setUserIndex(kBodySlot);
        // The group and mask bits are all on because the pairs are decided by OverlapFilter.
        world_->addRigidBody(&b, kAllFilter, kAllFilter);
        // addRigidBody gives a dynamic body the world's gravity; this call takes it away again
        // when useGravity is off.
        ApplyBodySettings(*body);
        if (!body->kinematic) {
            // Gives back the motion Teardown saved, so that changing a collider on a falling body
            // does not stop it in the air.
            b.setLinearVelocity(ToBt(body->savedVelocity));
            b.setAngularVelocity(ToBt(body->savedAngularVelocity));
            if (body->savedSleeping) b.setActivationState(ISLAND_SLEEPING);
        }
    }

    for (auto& slot : group.colliders) {
        const bool inCompound =
            group.body && std::find(group.body->children.begin(), group.body->children.end(), slot.get()) !=
                              group.body->children.end();
        // Already in the world as part of the body; a second object would collide twice.
        if (inCompound) continue;
        slot->object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *slot->object;
        o.setCollisionShape(slot->shape.get());
        o.setFriction(kDefaultFriction);
        int flags = o.getCollisionFlags();
        const bool moving = slot->isCharacter || group.body || group.ancestorBody;
        if (slot->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        o.setCollisionFlags(flags);
        // Triggers and movers stay awake so that their pairs are looked at every step; solid
        // static colliders sleep like Bullet's own static bodies.
        o.forceActivationState(moving || slot->trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        o.setWorldTransform(ColliderPose(*slot, pose));
        o.setUserPointer(slot.get());
        o.setUserIndex(kColliderSlot);
        world_->addCollisionObject(&o, kAllFilter, kAllFilter);
    }
    group.built = true;
}

btTransform PhysicsSystem::ColliderPose(const ColliderSlot& slot, const btTransform& objectPose) {
    // A character's capsule stays upright whatever the object's rotation.
    if (slot.isCharacter)
        return btTransform(btQuaternion::getIdentity(),
                           objectPose.getOrigin() + objectPose.getBasis() * slot.offset);
    // The offset is already scaled but lies in the object's frame, so it turns with the object:
    // offset (1, 0, 0) on an object turned 180 degrees about y ends up at -1 along x.
    return objectPose * btTransform(btQuaternion::getIdentity(), slot.offset);
}

// Takes the group out of the Bullet world but keeps its slots, so that Build can follow at once. A
// second call does nothing.
void PhysicsSystem::Teardown(ObjectGroup& group) {
    if (!group.built) return;
    if (BodySlot* body = group.body.get()) {
        if (body->body) {
            btRigidBody& b = *body->body;
            // Saved before the body is destroyed, for the next Build to restore.
            body->savedVelocity = FromBt(b.getLinearVelocity());
            body->savedAngularVelocity = FromBt(b.getAngularVelocity());
            body->savedSleeping = b.getActivationState() == ISLAND_SLEEPING;
            world_->removeRigidBody(&b);
        }
        // The body goes before its shapes, and the compound before the child shapes freed in the
        // loop below, since each points to the next.
        body->body.reset();
        body->compound.reset();
        body->placeholder.reset();
        body->children.clear();
    }
    for (auto& slot : group.colliders) {
        if (slot->object) world_->removeCollisionObject(slot->object.get());
        slot->object.reset();
        slot->shape.reset();
    }
    group.built = false;
}

// Runs at every sync for each body in the world, so it must be cheap and give the same result when
// repeated. Mass is the one costly part and is applied only when it differs from the last value
// used.
void PhysicsSystem::ApplyBodySettings(BodySlot& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.body;
    const float mass = std::max(rb.mass, 1e-7f);
    if (!body.kinematic && mass != body.mass) {
        body.mass = mass;
        btVector3 inertia(0, 0, 0);
        b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        b.updateInertiaTensor();
    }
    if (rb.useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Follows the mass change because Bullet multiplies this acceleration by the current mass
        // to get the force.
        b.setGravity(ToBt(gravity_));
    } else {
        // The flag keeps the world's own setGravity from handing gravity back to this body.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // Bullet's damping is the share of velocity lost per second, so a drag of 3 acts as 1.
    b.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    const float spin = rb.freezeRotation ? 0.0f : 1.0f;
    b.setAngularFactor(btVector3(spin, spin, spin));
    // A zero angular factor blocks only new spin; what the body already has must be cleared.
    if (rb.freezeRotation) b.setAngularVelocity(btVector3(0, 0, 0));
}

// ---- synchronisation --------------------------------------------------------------------------

bool PhysicsSystem::NeedsRebuild(const ObjectGroup& group) const {
    // The checks below cover what cannot be changed on live Bullet objects here: layer, owning
    // body, scale, kinematic state, triggers and geometry. Position and rotation are left to
    // SyncGroup.
    if (!group.built) return true;
    if (group.broken) {
        const Transform& t = *group.object->transform;
        return Finite(t.position()) && Finite(t.rotation()) && Finite(t.lossyScale());
    }
    if (group.object->layer != group.layer) return true;
    if (AncestorBody(group) != group.ancestorBody) return true;
    const Vector3 scale = group.object->transform->lossyScale();
    // A non-finite scale is not taken; the group keeps the shapes it has.
    if (!(scale == group.scale) && Finite(scale)) return true;
    if (group.body && group.body->rigidbody->isKinematic != group.body->kinematic) return true;
    for (auto& slot : group.colliders) {
        // Must be the same expression as in Build. Otherwise a character with isTrigger set would
        // differ at every sync and be rebuilt each time.
        if ((slot->collider->isTrigger && !slot->isCharacter) != slot->trigger) return true;
        if (!(slot->collider->geometry() == slot->geometry)) return true;
    }
    return false;
}

// Writes the group's stored pose to its Bullet objects. WriteBack leaves the body out, because
// Bullet has just moved it itself and setting it again would count as a teleport and wake it.
void PhysicsSystem::PlacePose(ObjectGroup& group, bool includeBody) {
    const btTransform pose = ToBt(group.position, group.rotation);
    if (includeBody && group.body && group.body->body) {
        btRigidBody& b = *group.body->body;
        b.setWorldTransform(pose);
        // Bullet gives a kinematic body the velocity from its interpolation pose to this one at
        // the next step, so that what it pushes is carried along; others simply teleport.
        if (!group.body->kinematic) {
            // Moves the interpolation pose along with the body, so the jump is not taken for
            // motion. The body is then woken, as it may have been resting on something that is no
            // longer under it.
            b.setInterpolationWorldTransform(pose);
            b.activate(true);
        }
        world_->updateSingleAabb(&b);
    }
    for (auto& slot : group.colliders) {
        // Solid colliders of a body have no object here; they move with its compound.
        if (!slot->object) continue;
        slot->object->setWorldTransform(ColliderPose(*slot, pose));
        world_->updateSingleAabb(slot->object.get());
    }
}

void PhysicsSystem::SyncGroup(ObjectGroup& group) {
    if (NeedsRebuild(group)) {
        Rebuild(group);
        // Build has read the current pose and settings, so nothing is left to take over.
        return;
    }
    if (group.broken) return;
    BodySlot* body = group.body.get();
    if (body && body->body) ApplyBodySettings(*body);
    Transform& t = *group.object->transform;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (SamePose(group, p, q) || !Finite(p) || !Finite(q)) return;  // a non-finite pose is not taken
    group.position = p;
    group.rotation = q;
    PlacePose(group, true);
}

// Unforced calls do the work once per frame and step count: three ray casts in one frame sync
// once, and a cast after the next step syncs again. Transforms moved in between wait for that or
// for a forced sync.
void PhysicsSystem::Sync(bool force) {
    const int frame = World::HasCurrent() ? Time::frameCount() : 0;
    if (!force && frame == syncedFrame_ && stepCount_ == syncedStep_) return;
    syncedFrame_ = frame;
    syncedStep_ = stepCount_;
    for (ObjectGroup* group : groups_) SyncGroup(*group);
}

void PhysicsSystem::WriteBack() {
    for (ObjectGroup* group : groups_) {
        BodySlot* body = group->body.get();
        // Only awake dynamic bodies have moved. A kinematic body follows its transform, and
        // writing to a sleeping one would only add rounding.
        if (!body || !body->body || body->kinematic || !body->body->isActive()) continue;
        const btTransform& pose = body->body->getWorldTransform();
        Transform& t = *group->object->transform;
        t.SetPosition(FromBt(pose.getOrigin()));
        // With frozen rotation the transform keeps its own value, so game code stays free to turn
        // the object.
        if (!body->rigidbody->freezeRotation) t.SetRotation(FromBt(pose.getRotation()));
        // Read back what the transform holds, so that the round trip through parents is not
        // mistaken for a teleport by the next sync.
        group->position = t.position();
        group->rotation = t.rotation();
        // Triggers and character capsules on the body's object have separate Bullet objects, which
        // have to be carried along.
        PlacePose(*group, false);
    }
    // Colliders on objects below a body follow it in the same step.
    for (ObjectGroup* group : groups_)
        if (group->ancestorBody) SyncGroup(*group);
}

void PhysicsSystem::MoveCharacter(ColliderSlot& slot, const btVector3& newCenter) {
    ObjectGroup& group = *slot.group;
    Transform& t = *group.object->transform;
    // Undoes ColliderPose, which adds the turned offset to the origin: without rotation, an offset
    // of (0, 1, 0) and a new centre of (2, 3, 0) put the object at (2, 2, 0).
    const btVector3 origin = newCenter - quatRotate(ToBt(group.rotation), slot.offset);
    t.SetPosition(FromBt(origin));
    // Stored as read back from the transform, so that the next sync sees no further move.
    group.position = t.position();
    group.rotation = t.rotation();
    PlacePose(group, true);
}

void PhysicsSystem::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (ObjectGroup* group : groups_)
        if (group->body && group->body->body) {
            // Goes through every body, including sleeping ones, which Bullet's own setGravity
            // passes over. Waking them matters: a body at rest would otherwise stay where it is
            // under the new gravity.
            ApplyBodySettings(*group->body);
            group->body->body->activate(true);
        }
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    // An unchanged or invalid pair ends here, before the rebuild of all groups.
    if (layers_.Collides(a, b) == collide || !LayerMatrix::Valid(a) || !LayerMatrix::Valid(b)) return;
    layers_.Set(a, b, collide);
    // Bullet asks the filter only when a pair first appears: rebuild so every pair is asked again.
    for (ObjectGroup* group : groups_) Rebuild(*group);
}

// ---- stepping and triggers --------------------------------------------------------------------

void PhysicsSystem::Step(float seconds) {
    // The negated comparison also turns away NaN.
    if (shutDown_ || !(seconds > 0.0f)) return;
    // Forced, because game code may have moved objects after a query already synced this frame.
    Sync(true);
    // No sub-steps: the engine's frame loop already cuts time into fixed steps.
    touching_.clear();
    world_->stepSimulation(seconds, 0, seconds);
    // Raised so that the next query syncs again even within the same frame.
    ++stepCount_;
    // Comes before the trigger events, so that their handlers see the positions after the step.
    WriteBack();
    UpdateTriggers();
}

// Finds the collider behind a Bullet object. For a body the child index chooses among its solid
// colliders; without a valid index the answer is clear only if there is exactly one, and otherwise
// null.
Collider* PhysicsSystem::ColliderOf(const btCollisionObject* object, int childIndex) {
    const ObjectInfo info = Describe(object);
    if (info.collider) return info.collider->collider;
    if (info.body && childIndex >= 0 && childIndex < static_cast<int>(info.body->children.size()))
        return info.body->children[static_cast<std::size_t>(childIndex)]->collider;
    if (info.body && info.body->children.size() == 1) return info.body->children.front()->collider;
    return nullptr;
}

void PhysicsSystem::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Pairs with a trigger skip Bullet's contact code and are only tested for overlap, so they
    // produce no contacts for the solver.
    if (Describe(a).trigger || Describe(b).trigger) {
        // False when both sides are asleep; Build keeps triggers awake so that a resting body
        // inside one is still reported.
        if (dispatcher.needsCollision(a, b))
            static_cast<TriggerDispatcher&>(dispatcher).system->RecordOverlaps(*a, *b);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PhysicsSystem::RecordOverlaps(const btCollisionObject& a, const btCollisionObject& b) {
    // Reports pairs of children, so a body with two colliders inside one trigger adds two entries,
    // one for each collider.
    ForEachOverlap(a, b, [&](int childA, int childB) {
        touching_.emplace_back(ColliderOf(&a, childA), ColliderOf(&b, childB));
    });
}

void PhysicsSystem::UpdateTriggers() {
    std::vector<std::pair<Collider*, Collider*>> touching;
    // Takes the list over into a local, so handlers run with an empty member and cannot disturb
    // the one in use.
    touching.swap(touching_);
    std::vector<TriggerPair> began, ended, stayed;
    pairs_.Update(touching, began, ended, stayed);

    // Game code runs inside these calls and may switch colliders off or destroy objects; every
    // event is checked against the live set just before it goes out.
    for (TriggerPair& pair : ended) {
        // An exit goes only to a side that was told of the enter, which keeps the two calls
        // matched for each receiver.
        if (pair.firstEntered && pair.first && pair.second)
            pair.first->gameObject->NotifyTriggerExit(pair.second.get());
        if (pair.secondEntered && pair.first && pair.second)
            pair.second->gameObject->NotifyTriggerExit(pair.first.get());
    }
    for (TriggerPair& pair : began) {
        if (pair.first && pair.second && pairs_.MarkEntered(pair.low, pair.high, false))
            pair.first->gameObject->NotifyTriggerEnter(pair.second.get());
        // Both ends are tested again because the handler just called may have destroyed either of
        // them. Each side is marked separately, so a pair that breaks off between the two calls
        // records who was told.
        if (pair.first && pair.second && pairs_.MarkEntered(pair.low, pair.high, true))
            pair.second->gameObject->NotifyTriggerEnter(pair.first.get());
    }
    for (TriggerPair& pair : stayed) {
        if (pair.firstEntered && pair.first && pair.second && pairs_.Contains(pair.low, pair.high))
            pair.first->gameObject->NotifyTriggerStay(pair.second.get());
        if (pair.secondEntered && pair.first && pair.second && pairs_.Contains(pair.low, pair.high))
            pair.second->gameObject->NotifyTriggerStay(pair.first.get());
    }
}

void PhysicsSystem::EndPairsOf(Collider& collider) {
    // The pairs leave the set before any handler runs, so a handler that disables the other
    // collider does not cause a second exit for the same pair.
    for (TriggerPair& pair : pairs_.RemoveAllWith(collider)) {
        if (!pair.first || !pair.second) continue;
        if (pair.firstEntered) pair.first->gameObject->NotifyTriggerExit(pair.second.get());
        if (pair.secondEntered && pair.first && pair.second)
            pair.second->gameObject->NotifyTriggerExit(pair.first.get());
    }
}

}  // namespace cb::detail
