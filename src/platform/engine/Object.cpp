// Object identity, deferred destruction and keeping objects across scene loads.
#include "platform/engine/Object.h"

#include "WorldState.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace cb {

namespace {
// Gives each object an id and a shared anchor, and takes requests to destroy or keep objects.
// Destroy only queues an entry in the object's world, while DestroyImmediate runs the Lifecycle
// teardown before it returns. The anchor's pointer is cleared when the object dies, so whoever
// holds the anchor can tell.
std::uint64_t gLastId = 0;

// Gives null for an object that is neither a game object nor a component.
World* WorldOf(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) return &go->world();
    if (auto* c = dynamic_cast<Component*>(obj)) return &c->gameObject->world();
    return nullptr;
}
}  // namespace

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), id_(++gLastId) {
    anchor_->object = this;
}

Object::~Object() {
    anchor_->object = nullptr;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->alive()) return;
    World* world = WorldOf(obj);
    if (!world) return;
    detail::WorldState& w = world->state();
    bool now = delaySeconds <= 0.0f;
    // A delayed request does not mark the object as pending.
    if (now) obj->destroyPending_ = true;
    // The entry holds the anchor instead of the object, which may die first. A delay of 2 at time
    // 10 falls due at 12.
    w.destroys.push_back({obj->anchor(), w.time.time + (now ? 0.0 : delaySeconds), now});
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->alive()) return;
    World* world = WorldOf(obj);
    if (auto* go = dynamic_cast<GameObject*>(obj))
        detail::Lifecycle::DestroyObjectNow(world->state(), *go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        detail::Lifecycle::DestroyComponentNow(world->state(), *c);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || !obj->alive()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject;
    }
    if (!go) return;
    // Only whole root hierarchies survive a scene change; a child is kept through its root.
    detail::Lifecycle::DontDestroyOnLoadFlag(*go->transform->root()->gameObject) = true;
}

}  // namespace cb
