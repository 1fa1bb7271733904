// GameObject: a named, tagged node of the scene that owns a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace cb {

class Collider;
class World;

class GameObject final : public Object {
  public:
    // A new active root object in the current world. The world owns it; end it with Destroy.
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(World& world, std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform* const transform;

    World& world() const { return *world_; }

    // Activation. activeInHierarchy is activeSelf of this object and of every ancestor. Changing it
    // calls OnEnable/OnDisable on the enabled behaviours below, parents before children.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component of type T constructed from args. Awake (and OnEnable) run at once when the
    // object is active in hierarchy, else at its first activation; Start runs before its first Update.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        std::unique_ptr<T> made;
        {
            detail::ConstructionScope scope(this);
            made = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T* raw = made.get();
        Attach(std::move(made));
        return raw;
    }
    // Adds a registered component type by its registered name; null (logged) when unknown.
    Component* AddComponent(std::string_view typeName);

    // First component of type T (or derived from T), or null. Destroyed components are skipped
    // once they are gone, not while their destruction is pending, as the frame still sees them.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Skips inactive objects unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform->children())
            if (auto* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform; t; t = t->parent())
            if (auto* found = t->gameObject->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method registered under `method` on every component of this object (and, for
    // BroadcastMessage, of every active descendant). A method that throws is caught and logged.
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // Delivery of physics trigger events to the behaviours of this object (physics calls it).
    void NotifyTriggerEnter(Collider* other);
    void NotifyTriggerStay(Collider* other);
    void NotifyTriggerExit(Collider* other);

    // Lookup in the current world among objects active in hierarchy. A plain name matches any object;
    // a name with '/' is a path ("SpawnPosition/Position3") whose first part may sit anywhere in the
    // hierarchy, or must be a root when the path starts with '/'. The first match in hierarchy
    // order wins.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Slash path from the root, e.g. "SpawnPosition/Position3".
    std::string path() const;

  private:
    friend class World;
    friend struct detail::Lifecycle;
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform->children())
            child->gameObject->CollectInChildren(out, includeInactive);
    }

    World* world_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    std::size_t slot_ = 0;  // index in the world's ownership list
};

// Component shorthands, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject->GetComponents<T>();
}

}  // namespace cb
