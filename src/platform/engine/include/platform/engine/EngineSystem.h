// EngineSystem: the hook through which platform libraries (physics, renderer, settings store,
// network) take part in the frame without the engine knowing them.
#pragma once

#include <string>

namespace cb {

class World;

// Registered on a world with World::AddSystem. Systems run in ascending order(), then in the order
// they were added. Each hook is called at one fixed point of the frame (docs/architecture.md,
// "Frame order"); a hook that throws is caught and logged.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    virtual int order() const { return 0; }
    // First thing of a frame, before any hook of a behaviour: poll sockets, window events, inject input.
    virtual void OnFrameStart() {}
    // Once per fixed step, right after FixedUpdate of every behaviour: step the physics.
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    // After Update and the sequences due after it, before LateUpdate: animation.
    virtual void OnAfterUpdate() {}
    // After LateUpdate: draw the scene (cameras have moved by now).
    virtual void OnRender() {}
    // After OnGUI of every behaviour: draw the immediate-mode interface, present the frame.
    virtual void OnAfterGUI() {}
    // Last thing of a frame, after destruction and a scene load: save settings, flush.
    virtual void OnFrameEnd() {}
    // Around a scene change: before the old scene's objects are destroyed, and after the new
    // scene's objects had Awake and OnEnable.
    virtual void OnSceneUnloading(const std::string& /*sceneName*/) {}
    virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}
    // The world is shutting down (its objects are still there): flush what must not be lost.
    virtual void OnShutdown() {}
};

}  // namespace cb
