// The private state of a world: objects, behaviours, sequences, invocations, clocks and input.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Task.h"

namespace cb::detail {

struct TimeState {
    double time = 0.0, unscaledTime = 0.0, realtime = 0.0, fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f, unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f, timeScale = 1.0f, maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

struct InputState {
    std::set<KeyCode> held, down, up;
    std::set<KeyCode> releaseAtFrameEnd;  // PressKey: released after the frame that saw it
    bool mouse[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mousePosition;
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, bool, std::less<>> buttons;
    std::set<std::string, std::less<>> buttonsDown, buttonsUp;
    std::vector<Touch> touches;
    bool multiTouch = true;
};

struct RandomState {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};

struct SequenceEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Task::Handle root;
    SequenceState state;
    int armedFrame = 0;
    std::int64_t armedFixedStep = 0;
    bool cancelled = false;
    bool running = false;
};

struct InvokeEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string method;
    double due = 0.0;
    float rate = -1.0f;  // < 0: once
    bool cancelled = false;
};

struct PendingDestroy {
    std::shared_ptr<Anchor> anchor;
    double due = 0.0;  // game time; 0 with `now`: this frame's end
    bool now = true;
};

struct WorldState {
    World* world = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects;  // ownership; order is not meaningful
    std::vector<GameObject*> roots;                    // creation order
    std::vector<Behaviour*> behaviours;                // creation order; null where destroyed
    bool behavioursHaveHoles = false;
    std::vector<Behaviour*> pendingStart;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::vector<std::unique_ptr<SequenceEntry>> sequences;
    std::vector<InvokeEntry> invokes;
    std::vector<PendingDestroy> destroys;
    std::uint64_t lastTaskId = 0;
    std::string sceneName;
    std::optional<std::string> pendingScene;
    Event<const std::string&> sceneLoaded;
    TimeState time;
    InputState input;
    RandomState random;
    int screenWidth = 1280, screenHeight = 720;
    float dpi = 96.0f;
    bool inFrame = false;
    bool inSceneChange = false;  // the frame's own scene-change step
    bool shuttingDown = false;
};

// Game-time comparisons allow this much: 25 frames of 0.02f add up to a hair under 0.5 s.
constexpr double kTimeTolerance = 1e-5;

// The state of the current world (made on first use).
WorldState& Current();

// Life-cycle steps shared by the world, objects and behaviours (Lifecycle.cpp, Sequences.cpp).
// A struct so that the engine's classes can befriend it once.
struct Lifecycle {
    static void RegisterBehaviour(WorldState& w, Behaviour& b);
    static void ActivateBehaviour(WorldState& w, Behaviour& b);    // Awake if due, OnEnable if due
    static void DeactivateBehaviour(WorldState& w, Behaviour& b);  // OnDisable if due
    static void PropagateActive(WorldState& w, GameObject& root, bool nowActive);
    static void DestroyObjectNow(WorldState& w, GameObject& object);
    static void DestroyComponentNow(WorldState& w, Component& component);
    static void CancelSequencesOf(WorldState& w, const Behaviour& owner);
    static void CancelInvokesOf(WorldState& w, const Behaviour& owner);
    static void ForgetBehaviour(WorldState& w, Behaviour& b);
    static void FreeObject(WorldState& w, GameObject& o);
    static void SetActiveSilently(GameObject& o, bool active) { o.activeSelf_ = active; }
    static bool& DontDestroyOnLoadFlag(GameObject& o) { return o.dontDestroyOnLoad_; }
    static bool Started(const Behaviour& b) { return b.started_; }
    static void RunStart(WorldState& w);
    static void CompactBehaviours(WorldState& w);
};
std::string TypeNameOf(const Component& c);
void ReportHookFailure(const char* what, const Component& c);  // logs the exception being handled

// Calls fn, catching and logging an exception under "<what> of <Type> on <path>". Answers false
// when fn threw.
template <class F>
bool Guarded(const char* what, const Component& c, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        ReportHookFailure(what, c);
        return false;
    }
}
}  // namespace cb::detail

namespace cb::detail {
void ResumeSequences(WorldState& w, WaitKind pass);
void StopAllSequences(WorldState& w);
void RunInvokes(WorldState& w);
}  // namespace cb::detail
