// GameObject: creation, activation, components, messages and lookup.
#include "platform/engine/GameObject.h"

#include "WorldState.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace cb {

GameObject* GameObject::Create(std::string name) {
    return Create(World::Current(), std::move(name));
}

GameObject* GameObject::Create(World& world, std::string name) {
    detail::WorldState& w = world.state();
    std::unique_ptr<GameObject> made(new GameObject(world, std::move(name)));
    GameObject* raw = made.get();
    // The slot is the object's index in w.objects, so it must be read before the push_back that
    // fills that position.
    raw->slot_ = w.objects.size();
    w.objects.push_back(std::move(made));
    // A new object has no parent yet, so it is listed among the roots.
    w.roots.push_back(raw);
    return raw;
}

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), transform(new Transform(this)), world_(&world) {
    // The list takes ownership of the transform made in the initialiser, which also makes it the
    // first component; the transform member is a plain pointer to it.
    components_.emplace_back(transform);
}

GameObject::~GameObject() = default;

// Walks from the object up to its root; one inactive ancestor is enough to make the answer false.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform; t; t = t->parent())
        if (!t->gameObject->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || !alive()) return;
    // The effective state is compared before and after the change. Under an inactive parent both
    // are false, so the flag is stored but nothing is propagated; it takes effect when the parent
    // becomes active.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now) detail::Lifecycle::PropagateActive(world_->state(), *this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The component is stored before its lifecycle starts, so code that runs on activation can
    // already find it on the object.
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        detail::WorldState& w = world_->state();
        // Registration happens on inactive objects too, while activation waits until the object is
        // active in the hierarchy.
        detail::Lifecycle::RegisterBehaviour(w, *b);
        if (activeInHierarchy()) detail::Lifecycle::ActivateBehaviour(w, *b);
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    // A registered type without a create function is refused like an unknown name, with the same
    // log line and a null result.
    if (!info || !info->create) {
        Log::Error("AddComponent: no registered component type \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return info->create(*this);
}

namespace {
// Delivers one message to the components of one object; answers how many had a receiver.
int Deliver(GameObject& o, std::string_view method, const MessageArg& arg) {
    int received = 0;
    // A receiver may add or destroy components, so delivery runs over a snapshot instead of the
    // live list. The references read as null for a component destroyed meanwhile, and those are
    // skipped; components added during delivery do not get this message.
    std::vector<Ref<Component>> targets;
    for (auto& c : o.components()) targets.emplace_back(c.get());
    for (Component* c : targets) {
        if (!c) continue;
        const TypeInfo* info = TypeRegistry::Of(*c);
        const MessageInfo* msg = info ? info->FindMessage(method) : nullptr;
        if (!msg) continue;
        // Counted before the call, so a receiver that throws or refuses the argument still counts
        // and no missing receiver is reported.
        ++received;
        // If the call throws, the assignment is skipped and this stays true, so the failure is not
        // also logged as an argument mismatch.
        bool fits = true;
        detail::Guarded("message", *c, [&] { fits = msg->call(*c, arg); });
        if (!fits)
            Log::Error("SendMessage " + std::string(method) + " on " + o.path() +
                       ": the argument does not fit " + info->name + "." + std::string(method));
    }
    return received;
}

int DeliverDown(GameObject& o, std::string_view method, const MessageArg& arg) {
    // An inactive object cuts off its whole subtree, even children whose own flag is set.
    if (!o.activeInHierarchy()) return 0;
    int received = Deliver(o, method, arg);
    // The children are collected after the object's own delivery, so a child attached by one of
    // its receivers is included. The list is a snapshot because receivers further down may destroy
    // or move siblings.
    std::vector<Ref<GameObject>> children;
    for (Transform* t : o.transform->children()) children.emplace_back(t->gameObject);
    for (GameObject* child : children)
        if (child) received += DeliverDown(*child, method, arg);
    return received;
}

void ReportMissing(const GameObject& o, std::string_view method, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver on " + o.path());
}
}  // namespace

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    // An inactive object counts as having no receiver, so RequireReceiver logs an error for it as
    // well.
    int received = activeInHierarchy() ? Deliver(*this, method, arg) : 0;
    if (received == 0) ReportMissing(*this, method, options);
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                  SendMessageOptions options) {
    if (DeliverDown(*this, method, arg) == 0) ReportMissing(*this, method, options);
}

namespace {
// Shared body of the three trigger notifications; hook picks the callback and what names it in the
// failure log. Activity is tested once at the start, so a callback that deactivates the object
// does not stop the remaining ones. Behaviours are snapshotted as in Deliver, since a callback may
// destroy one.
template <class Hook>
void NotifyTrigger(GameObject& o, const char* what, Hook hook) {
    if (!o.activeInHierarchy()) return;
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (Behaviour* b : targets)
        if (b) detail::Guarded(what, *b, [&] { hook(*b); });
}
}  // namespace

void GameObject::NotifyTriggerEnter(Collider* other) {
    NotifyTrigger(*this, "OnTriggerEnter", [other](Behaviour& b) { b.OnTriggerEnter(other); });
}
void GameObject::NotifyTriggerStay(Collider* other) {
    NotifyTrigger(*this, "OnTriggerStay", [other](Behaviour& b) { b.OnTriggerStay(other); });
}
void GameObject::NotifyTriggerExit(Collider* other) {
    NotifyTrigger(*this, "OnTriggerExit", [other](Behaviour& b) { b.OnTriggerExit(other); });
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return World::Current().Find(nameOrPath);
}
GameObject* GameObject::FindWithTag(std::string_view t) {
    return World::Current().FindWithTag(t);
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    return World::Current().FindGameObjectsWithTag(t);
}

std::string GameObject::path() const {
    std::string p = name;
    // Ancestors are put in front one by one: "Gun" under "Ship" under "Fleet" gives
    // "Fleet/Ship/Gun".
    for (const Transform* t = transform->parent(); t; t = t->parent()) p = t->gameObject->name + "/" + p;
    return p;
}

}  // namespace cb
