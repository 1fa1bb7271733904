// Object identity shared by game objects and components, and Ref<T>, the handle that reads as null
// once its object is destroyed.
#pragma once

#include <cstdint>
#include <memory>

namespace cb {

class GameObject;
class Object;
class Prefab;
class Transform;
struct Quaternion;
struct Vector3;

namespace detail {
struct Lifecycle;  // the world's life-cycle steps (private to the engine)

// Shared between an object and every Ref to it. The world clears `object` when it destroys the
// object, so a Ref outliving its object reads null instead of dangling.
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything the world owns. Not copyable: identity is the address and the instance id.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique per process, never reused.
    std::uint64_t GetInstanceID() const { return id_; }
    // False from the moment the world destroys the object (end of the frame of a Destroy call).
    bool alive() const { return anchor_->object != nullptr; }
    // Destroy was called and the object will go at the end of the frame (or later, when timed).
    bool destroyPending() const { return destroyPending_; }

    // Deferred destruction of a game object (with its children) or of one component, at the end of
    // the current frame, or `delaySeconds` of game time from now. Null is ignored.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Destruction now, with OnDisable/OnDestroy. Hazard: invalidates pointers held by callers up the
    // stack; meant for tools and tests, not for game code inside the frame.
    static void DestroyImmediate(Object* obj);
    // Keeps a root game object (or the object of a component) across LoadScene.
    static void DontDestroyOnLoad(Object* obj);
    // A new root object built from the template at a position and rotation (null on error).
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation);
    static GameObject* Instantiate(const Prefab& prefab);
    // A copy of an object: hierarchy, tag, layer, transform and the registered fields of its
    // registered components. Components of unregistered types are not copied (logged).
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation);

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

  private:
    friend class World;
    friend struct detail::Lifecycle;
    std::shared_ptr<detail::Anchor> anchor_;
    std::uint64_t id_;
    bool destroyPending_ = false;
};

// Weak reference to an object. Reads as null once the object is destroyed; compare with nullptr or
// test in a condition as a pointer. Cheap to copy; holds no ownership.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : anchor_(p ? static_cast<const Object*>(p)->anchor() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return anchor_ && anchor_->object ? static_cast<T*>(anchor_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    void reset() { anchor_.reset(); }

  private:
    std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace cb
