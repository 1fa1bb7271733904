// Component: a part attached to one game object, with Unity-style access to its object and transform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Message.h"
#include "platform/engine/Object.h"

namespace cb {

class GameObject;
class Transform;

// Base of every part of a game object. Created only by GameObject::AddComponent (or a scene), which
// makes `gameObject` and `transform` valid already inside the constructor of a derived type.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* const gameObject;
    Transform* const transform;

    // Shorthands that forward to the owning game object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  protected:
    Component();

  private:
    friend class Transform;
    Component(GameObject* owner, Transform* self);  // the Transform of an object is its own transform
};

namespace detail {
// Set by GameObject::AddComponent around the construction of a component, read by its constructor.
class ConstructionScope {
  public:
    explicit ConstructionScope(GameObject* owner);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

  private:
    GameObject* previous_;
};
}  // namespace detail

}  // namespace cb
