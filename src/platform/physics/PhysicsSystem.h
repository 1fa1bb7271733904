// PhysicsSystem: the Bullet world behind one engine world: its colliders and bodies, the transform
// synchronisation, the fixed step and the trigger pairs.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "LayerMatrix.h"
#include "TriggerPairs.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace cb {
class CharacterController;
class GameObject;
class PhysicsDebugDraw;
class Rigidbody;
class World;
}  // namespace cb

namespace cb::detail {

struct ObjectGroup;

// The user index of a Bullet object says what its user pointer is.
enum SlotKind : int { kColliderSlot = 1, kBodySlot = 2 };

struct ColliderSlot {
    Collider* collider = nullptr;
    ObjectGroup* group = nullptr;
    bool isCharacter = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object; null while in a rigid body's compound
    btVector3 offset{0, 0, 0};                  // scaled centre, in the object's rotated frame
    // What the Bullet side was built from.
    ColliderGeometry geometry;
    bool trigger = false;
    class PhysicsSystem* system = nullptr;
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    ObjectGroup* group = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // for a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children;  // by compound child index
    bool kinematic = false;
    float mass = 1.0f;  // the mass the body was given
    // Motion carried over when the Bullet body is rebuilt.
    Vector3 savedVelocity, savedAngularVelocity;
    bool savedSleeping = false;
};

// Everything physical on one game object. Rebuilt as a whole when its make-up changes.
struct ObjectGroup {
    GameObject* object = nullptr;
    class PhysicsSystem* system = nullptr;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in the order they joined
    std::unique_ptr<BodySlot> body;
    // Without a body of its own, the rigid body of the nearest ancestor that has one in the world:
    // the colliders then ride along with it as kinematic followers and count as moving.
    Rigidbody* ancestorBody = nullptr;
    std::size_t index = 0;  // in PhysicsSystem::groups_
    // The pose and layer the Bullet side was last given or last wrote back.
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int layer = 0;
    bool built = false;
    bool broken = false;  // built while its transform was not finite: nothing is in Bullet
};

// What a Bullet object stands for, as the filters need it.
struct ObjectInfo {
    ColliderSlot* collider = nullptr;  // own object of a collider
    BodySlot* body = nullptr;          // compound of a rigid body
    int layer = 0;
    bool trigger = false;
    bool mover = false;                // has a rigid body or is a character controller
    bool dynamic = false;              // a non-kinematic rigid body
    bool ghost = false;                // a body with no solid collider: collides with nothing
    const Rigidbody* owner = nullptr;  // the rigid body the object belongs to or rides with
};
ObjectInfo Describe(const btCollisionObject* object);

class PhysicsSystem final : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The system of a world, made on first use.
    static PhysicsSystem& Of(World& world);
    static PhysicsSystem* Find(World& world);

    int order() const override { return -100; }
    void OnFixedStep(float fixedDeltaTime) override;
    void OnShutdown() override;

    // Membership, from the components' OnEnable/OnDisable.
    void Add(Collider& collider);
    // Takes the collider out of the world at once and ends its trigger pairs, with OnTriggerExit
    // to both sides when `deliverExits` (else the pairs are forgotten).
    void Remove(Collider& collider, bool deliverExits);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Pushes changed transforms and fields to Bullet. `force` syncs even if this frame already did.
    void Sync(bool force);
    // The same for one object's group only.
    void SyncOne(ObjectGroup& group) { SyncGroup(group); }
    // One fixed step of `seconds`: sync, simulate, write poses back, deliver trigger events.
    void Step(float seconds);

    btDiscreteDynamicsWorld& world() { return *world_; }
    const LayerMatrix& layers() const { return layers_; }
    void SetLayerCollision(int a, int b, bool collide);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = false;

    // Queries; they sync first.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool triggers,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       bool triggers);
    bool RaycastOne(const Collider& collider, Vector3 origin, Vector3 direction, float maxDistance,
                    RaycastHit* hit);

    // The collider a Bullet hit stands for (child index for compounds), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

    // Moves a character controller's capsule to a new world centre and writes its transform.
    void MoveCharacter(ColliderSlot& slot, const btVector3& newCenter);

    void DrawColliders(PhysicsDebugDraw& draw);
    Bounds BoundsOf(const Collider& collider) const;

    std::uint64_t stepCount() const { return stepCount_; }

  private:
    ObjectGroup& GroupOf(GameObject& object);
    void DropGroupIfEmpty(ObjectGroup& group);
    void Build(ObjectGroup& group);
    void Teardown(ObjectGroup& group);
    void Rebuild(ObjectGroup& group) {
        Teardown(group);
        Build(group);
    }
    bool NeedsRebuild(const ObjectGroup& group) const;
    void SyncGroup(ObjectGroup& group);
    // Moves the Bullet objects of the group to its recorded pose (the body too when asked).
    void PlacePose(ObjectGroup& group, bool includeBody);
    static btTransform ColliderPose(const ColliderSlot& slot, const btTransform& objectPose);
    void ApplyBodySettings(BodySlot& body);
    void WriteBack();
    void UpdateTriggers();
    // Bullet's near phase, which sends trigger pairs to RecordOverlaps instead of contacts.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void RecordOverlaps(const btCollisionObject& a, const btCollisionObject& b);
    void EndPairsOf(Collider& collider);
    void DetachAll();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;  // a TriggerDispatcher
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    // Groups in the order they were made: Bullet's results depend on insertion order, so every
    // walk over them goes through this vector to keep steps reproducible.
    std::vector<ObjectGroup*> groups_;
    std::unordered_map<const GameObject*, std::unique_ptr<ObjectGroup>> byObject_;
    LayerMatrix layers_;
    TriggerPairs pairs_;
    std::vector<std::pair<Collider*, Collider*>> touching_;  // trigger overlaps of the current step
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint64_t stepCount_ = 0;
    int syncedFrame_ = -1;
    std::uint64_t syncedStep_ = ~std::uint64_t{0};
    bool shutDown_ = false;
};

}  // namespace cb::detail
