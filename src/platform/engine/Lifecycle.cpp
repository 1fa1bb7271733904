// The life cycle of behaviours and objects: Awake, OnEnable/OnDisable cascades, destruction.
#include <cxxabi.h>
#include <algorithm>
#include <exception>
#include <memory>

#include "ExceptionReason.h"
#include "WorldState.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace cb::detail {

// Takes behaviours and game objects through activation, first start and destruction, calling their
// hooks through Guarded. Activation delivers Awake once, then OnEnable, and queues the behaviour
// in pendingStart, which RunStart drains. Destruction cancels sequences and invokes, delivers
// OnDisable and OnDestroy, and only then unlinks and frees. Hooks can change the world at any of
// these points, so the walks hold Ref handles and test them again before use. Entries in
// w.behaviours are nulled on removal, and CompactBehaviours closes the gaps.
std::string TypeNameOf(const Component& c) {
    if (const TypeInfo* info = TypeRegistry::Of(c)) return info->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(c).name());
}

void ReportHookFailure(const char* what, const Component& c) {
    Log::Error(std::string("exception in ") + what + " of " + TypeNameOf(c) + " on " + c.gameObject->path() +
               ": " + CurrentExceptionReason());
}

void Lifecycle::RegisterBehaviour(WorldState& w, Behaviour& b) {
    // slot_ is the behaviour's index in w.behaviours; ForgetBehaviour uses it to clear the entry
    // without a search.
    b.slot_ = w.behaviours.size();
    w.behaviours.push_back(&b);
}

void Lifecycle::ActivateBehaviour(WorldState& w, Behaviour& b) {
    if (!b.awoken_) {
        // Set before the hook runs, so a nested activation from inside Awake cannot call Awake
        // again.
        b.awoken_ = true;
        Guarded("Awake", b, [&] { b.Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (!b.alive() || !b.enabled_ || b.enableDelivered_ || !b.gameObject->activeInHierarchy()) return;
    // Also set before its hook: if OnEnable leads to DeactivateBehaviour, the flag is already
    // there and OnDisable is delivered.
    b.enableDelivered_ = true;
    Guarded("OnEnable", b, [&] { b.OnEnable(); });
    if (!b.started_ && !b.startQueued_ && b.alive()) {
        b.startQueued_ = true;
        w.pendingStart.push_back(&b);
    }
}

void Lifecycle::DeactivateBehaviour(WorldState&, Behaviour& b) {
    // Keeps the hooks paired: a behaviour that had no OnEnable gets no OnDisable.
    if (!b.enableDelivered_) return;
    b.enableDelivered_ = false;
    Guarded("OnDisable", b, [&] { b.OnDisable(); });
}

void Lifecycle::PropagateActive(WorldState& w, GameObject& root, bool nowActive) {
    // Hooks may add or destroy components and children; walk over weak snapshots.
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& c : root.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    for (Behaviour* b : behaviours) {
        if (!b) continue;
        if (nowActive) {
            ActivateBehaviour(w, *b);
        } else {
            CancelSequencesOf(w, *b);
            DeactivateBehaviour(w, *b);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* t : root.transform->children()) children.emplace_back(t->gameObject);
    // A child that is itself inactive did not change with its parent, so its subtree is skipped.
    // The comparison with nowActive drops children whose state a hook has flipped meanwhile.
    for (GameObject* child : children)
        if (child && child->activeSelf() && child->activeInHierarchy() == nowActive)
            PropagateActive(w, *child, nowActive);
}

namespace {
// Lists each parent before its children; DestroyObjectNow walks the list backwards to free
// children first.
void CollectSubtree(GameObject& o, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&o);
    for (Transform* t : o.transform->children()) CollectSubtree(*t->gameObject, out);
}

std::vector<Ref<Behaviour>> BehavioursOf(const std::vector<Ref<GameObject>>& objects) {
    std::vector<Ref<Behaviour>> out;
    for (GameObject* o : objects)
        if (o)
            for (auto& c : o->components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    return out;
}

}  // namespace

void Lifecycle::ForgetBehaviour(WorldState& w, Behaviour& b) {
    CancelSequencesOf(w, b);
    CancelInvokesOf(w, b);
    if (b.slot_ < w.behaviours.size() && w.behaviours[b.slot_] == &b) {
        // Nulling instead of erasing leaves the slot_ of the other behaviours valid.
        w.behaviours[b.slot_] = nullptr;
        w.behavioursHaveHoles = true;
    }
    // pendingStart holds raw pointers, so the entry must go before the behaviour is freed.
    std::erase(w.pendingStart, &b);
}

void Lifecycle::FreeObject(WorldState& w, GameObject& o) {
    for (auto& c : o.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(w, *b);
        c->anchor()->object = nullptr;
    }
    o.anchor()->object = nullptr;
    std::size_t slot = o.slot_;
    // Removal swaps in the last object. With five objects and slot 2, object 4 moves to slot 2,
    // gets slot_ 2, and the tail is popped.
    std::unique_ptr<GameObject> owned = std::move(w.objects[slot]);
    if (slot + 1 != w.objects.size()) {
        w.objects[slot] = std::move(w.objects.back());
        w.objects[slot]->slot_ = slot;
    }
    w.objects.pop_back();
    // The destructors run only now, when the object list is consistent again.
    owned.reset();
}

// Works in two passes over the subtree, so every behaviour that needs OnDisable has had it before
// the first OnDestroy runs.
void Lifecycle::DestroyObjectNow(WorldState& w, GameObject& object) {
    if (!object.alive()) return;
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Behaviour>> behaviours = BehavioursOf(subtree);
    for (Behaviour* b : behaviours)
        if (b) {
            CancelSequencesOf(w, *b);
            CancelInvokesOf(w, *b);
            DeactivateBehaviour(w, *b);
        }
    for (Behaviour* b : behaviours)
        if (b && b->awoken_) Guarded("OnDestroy", *b, [&] { b->OnDestroy(); });
    if (!object.alive()) return;  // an OnDestroy destroyed it already
    // Detach the whole subtree, then free it children first: nothing below looks at a parent.
    Transform* t = object.transform;
    if (t->parent_)
        std::erase(t->parent_->children_, t);
    else
        std::erase(w.roots, &object);
    t->parent_ = nullptr;
    // The hooks may have added or removed children, so the first snapshot is stale and the subtree
    // is collected again.
    subtree.clear();
    CollectSubtree(object, subtree);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        if (GameObject* o = *it) FreeObject(w, *o);
}

void Lifecycle::DestroyComponentNow(WorldState& w, Component& component) {
    if (!component.alive()) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroy: the Transform of " + component.gameObject->path() +
                   " cannot be removed; destroy the game object instead");
        return;
    }
    GameObject& owner = *component.gameObject;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        CancelSequencesOf(w, *b);
        CancelInvokesOf(w, *b);
        DeactivateBehaviour(w, *b);
        if (b->awoken_) Guarded("OnDestroy", *b, [&] { b->OnDestroy(); });
        // OnDestroy may have destroyed this component already; touching it further would use freed
        // memory.
        if (!b->alive()) return;
        ForgetBehaviour(w, *b);
    }
    component.anchor()->object = nullptr;
    auto& list = owner.components_;
    // Searched only after the hooks, which may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

}  // namespace cb::detail

namespace cb::detail {

void Lifecycle::RunStart(WorldState& w) {
    // Start may enable more behaviours; they queue for the next start point.
    std::vector<Behaviour*> due;
    due.swap(w.pendingStart);
    // The handles let a Start destroy a behaviour later in the list; that entry then reads as
    // null.
    std::vector<Ref<Behaviour>> list(due.begin(), due.end());
    for (Behaviour* b : list) {
        if (!b) continue;
        // Cleared even when Start is skipped below, otherwise ActivateBehaviour would not queue
        // the behaviour again.
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;  // waits for its next OnEnable
        b->started_ = true;
        Guarded("Start", *b, [&] { b->Start(); });
    }
}

// Keeps the order and renumbers: [A, null, C] becomes [A, C] and C's slot_ goes from 2 to 1.
// Indices shift, so it must not run inside an index loop over w.behaviours.
void Lifecycle::CompactBehaviours(WorldState& w) {
    if (!w.behavioursHaveHoles) return;
    std::erase(w.behaviours, nullptr);
    for (std::size_t i = 0; i < w.behaviours.size(); ++i) w.behaviours[i]->slot_ = i;
    w.behavioursHaveHoles = false;
}

}  // namespace cb::detail
