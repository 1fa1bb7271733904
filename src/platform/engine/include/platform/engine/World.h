// World: the objects of the running scene, the systems plugged into it and the frame loop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Value.h"

namespace cb {

namespace detail {
struct WorldState;
}

// One world is current per process: the static lookups (GameObject::Find, Time, Input, Random,
// Screen) read it. A new World becomes current; destroying it restores the one current before.
// Tests create a fresh World per test. Main thread only.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; a default one is made on first use when none exists.
    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();

    // One frame of deltaSeconds of real time (see docs/architecture.md, "Frame order").
    void Step(float deltaSeconds);

    // Systems. The world owns them. At shutdown they get OnShutdown, then the objects are destroyed
    // (so components can still unregister from their system), then the systems.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *made;
        AddSystem(std::move(made));
        return ref;
    }
    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const {
        for (EngineSystem* s : systems())
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>();
    }
    std::vector<EngineSystem*> systems() const;

    // Scenes. LoadScene takes effect at the end of the current frame (the last request wins);
    // LoadSceneNow replaces the scene at once (start-up, tests). A missing or malformed scene keeps
    // the current one and logs why; LoadSceneNow answers false and sets *error too. Called from
    // inside a frame (a hook), LoadSceneNow defers like LoadScene, so the caller is not freed
    // under its own feet. LoadSceneText is for start-up, tests and tools, outside a frame.
    void LoadScene(std::string name);
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    bool LoadSceneText(std::string_view json, std::string_view sceneName, std::string* error = nullptr);
    const std::string& sceneName() const;
    // Raised after a scene was loaded, with its name.
    Event<const std::string&>& sceneLoaded();

    // Objects, roots in creation order. Objects whose destruction is pending are still listed.
    const std::vector<GameObject*>& roots() const;
    std::size_t objectCount() const;
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitActive([&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        VisitActive([&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // The registered state of the whole scene or of one object, as JSON (see docs/scene-format.md).
    Value DumpScene() const;
    static Value DumpObject(const GameObject& object);

    // Destroys every object now, persistent ones included (OnDisable/OnDestroy run).
    void Clear();

    // The engine's own state of this world; for the engine's sources only.
    detail::WorldState& state() const { return *state_; }

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Object;
    friend class Transform;
    void VisitActive(const std::function<bool(GameObject&)>& visit) const;
    std::unique_ptr<detail::WorldState> state_;
    World* previous_;
};

// Scene access in the familiar shape, on the current world.
class SceneManager {
  public:
    static void LoadScene(std::string name) { World::Current().LoadScene(std::move(name)); }
    static const std::string& activeSceneName() { return World::Current().sceneName(); }
};

}  // namespace cb
