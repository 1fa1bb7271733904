// World: the current world, the frame loop in its documented order, systems and lookups.
#include "platform/engine/World.h"

#include <algorithm>
#include <exception>

#include "SceneLoader.h"
#include "WorldState.h"
#include "platform/engine/Log.h"

namespace cb {

namespace {
// Neither this nor gLive owns a world; the constructor and destructor of World keep both up to
// date.
World* gCurrent = nullptr;
std::vector<World*> gLive;  // worlds in construction order, for restoring the current one

// Stops a system's exception here. If it escaped, the later hooks would be skipped and World::Step
// would leave inFrame set, so later steps would be refused.
void GuardedSystem(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in ") + what + " of a system: " + e.what());
    } catch (...) {
        Log::Error(std::string("exception in ") + what + " of a system");
    }
}

template <class Hook>
void ForSystems(detail::WorldState& w, const char* what, Hook hook) {
    // Loops by index and reads the size each time, because a hook may add a system and so move the
    // list's storage.
    for (std::size_t i = 0; i < w.systems.size(); ++i) {
        EngineSystem* s = w.systems[i].get();
        GuardedSystem(what, [&] { hook(*s); });
    }
}

// One frame hook over every started, enabled behaviour of an active object, in creation order.
// Behaviours added during the pass are not called in it.
void RunPhase(detail::WorldState& w, const char* what, void (Behaviour::*hook)()) {
    // The count is taken once, which leaves out behaviours added during the pass. Indexing also
    // survives the list moving when it grows.
    const std::size_t count = w.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = w.behaviours[i];
        // Empty slots are skipped. The state is checked right before each call, so a behaviour
        // disabled by an earlier one in the same pass is not called.
        if (!b || !detail::Lifecycle::Started(*b) || !b->isActiveAndEnabled()) continue;
        detail::Guarded(what, *b, [&] { (b->*hook)(); });
    }
}

// Turns a varying frame length into whole fixed steps and carries the rest over. With a step of
// 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame.
void RunFixedSteps(detail::WorldState& w, float gameDelta) {
    detail::TimeState& t = w.time;
    t.fixedAccumulator += gameDelta;
    // Steps of 1e-6 s short of a whole step still count, so 0.02 s frames give one step each.
    const double tolerance = 1e-6;
    // During a step deltaTime holds the step length, so code called from FixedUpdate can use it as
    // usual; the frame's own value is put back after each step.
    float frameDelta = t.deltaTime;
    // The step length is read anew each round because a hook may change it. The test above 0
    // prevents an endless loop, since a step of 0 would never use up the accumulator.
    while (t.fixedAccumulator + tolerance >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++t.fixedStepCount;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        // Runs for each step, so a behaviour made in one step can be started before the next
        // step's FixedUpdate.
        detail::Lifecycle::RunStart(w);
        RunPhase(w, "FixedUpdate", &Behaviour::FixedUpdate);
        float step = t.fixedDeltaTime;
        ForSystems(w, "OnFixedStep", [step](EngineSystem& s) { s.OnFixedStep(step); });
        detail::ResumeSequences(w, detail::WaitKind::FixedStep);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    // The tolerance can take slightly more than was there: 0.0199995 counts as a step of 0.02 and
    // leaves -0.0000005. Clearing it keeps that small debt from carrying over.
    if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;
}

void ProcessDestroys(detail::WorldState& w) {
    // OnDestroy may destroy more; run until nothing due is left, within reason.
    for (int round = 0; round < 16 && !w.destroys.empty(); ++round) {
        // Entries marked `now` are due whatever the clock says; the others wait until game time
        // reaches their due time, give or take the tolerance.
        std::vector<detail::PendingDestroy> due, later;
        for (auto& d : w.destroys)
            (d.now || w.time.time + detail::kTimeTolerance >= d.due ? due : later).push_back(d);
        // The list is replaced before any object is destroyed, so requests made by OnDestroy land
        // in w.destroys and are picked up by the next round.
        w.destroys = std::move(later);
        if (due.empty()) return;
        for (auto& d : due) {
            Object* obj = d.anchor->object;
            // The object may be gone already, for instance when an earlier entry destroyed it.
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj))
                detail::Lifecycle::DestroyObjectNow(w, *go);
            else if (auto* c = dynamic_cast<Component*>(obj))
                detail::Lifecycle::DestroyComponentNow(w, *c);
        }
    }
}

// Downs and ups last for one frame, while held keys stay until released.
void EndInputFrame(detail::InputState& in) {
    in.down.clear();
    in.up.clear();
    // Comes after the clears on purpose: the key's up mark survives them and is seen during the
    // next frame.
    for (KeyCode k : in.releaseAtFrameEnd) {
        in.held.erase(k);
        in.up.insert(k);
    }
    in.releaseAtFrameEnd.clear();
    for (int i = 0; i < 3; ++i) in.mouseDown[i] = in.mouseUp[i] = false;
    in.buttonsDown.clear();
    in.buttonsUp.clear();
    // An ended touch has been visible for a frame by now and is dropped. Those that remain count
    // as resting until new input changes them.
    std::erase_if(in.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : in.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
}
}  // namespace

namespace detail {
WorldState& Current() {
    return World::Current().state();
}
}  // namespace detail

World::World() : state_(std::make_unique<detail::WorldState>()), previous_(gCurrent) {
    state_->world = this;
    gLive.push_back(this);
    // A new world takes over as the current one at once, without a call to MakeCurrent.
    gCurrent = this;
}

World::~World() {
    state_->shuttingDown = true;
    // The order matters: systems hear of the shutdown while the objects still exist, then the
    // objects go, and the systems are freed last so that OnDestroy hooks can still reach them.
    ForSystems(*state_, "OnShutdown", [](EngineSystem& s) { s.OnShutdown(); });
    Clear();
    state_->systems.clear();
    std::erase(gLive, this);
    // Falls back to the newest world still alive. If another world was current, it stays so.
    if (gCurrent == this) gCurrent = gLive.empty() ? nullptr : gLive.back();
}

World& World::Current() {
    if (!gCurrent) {
        // Reachable through gCurrent for the whole run: the process-wide default world.
        static World* fallback = new World();
        (void)fallback;
    }
    // Not null here even on the first call, because the constructor of the default world has set
    // it.
    return *gCurrent;
}

// Unlike Current(), this does not create a world by asking.
bool World::HasCurrent() {
    return gCurrent != nullptr;
}
void World::MakeCurrent() {
    gCurrent = this;
}

void World::Step(float deltaSeconds) {
    detail::WorldState& w = *state_;
    if (w.inFrame) {
        Log::Error("World::Step called from inside a frame; ignored");
        return;
    }
    // Code run by the hooks reads Time and the like through the current world, so that must be
    // this one. It stays current after the step.
    MakeCurrent();
    w.inFrame = true;
    detail::TimeState& t = w.time;
    // The frame is capped before it is scaled: 0.5 s with a maximum of 0.1 and a scale of 2 gives
    // 0.2 s of game time. The unscaled clocks still get the full 0.5. A negative length counts as
    // 0.
    float real = std::max(0.0f, deltaSeconds);
    float gameDelta = std::min(real, t.maximumDeltaTime) * t.timeScale;
    ++t.frameCount;
    t.unscaledDeltaTime = real;
    t.unscaledTime += real;
    t.realtime += real;
    t.deltaTime = gameDelta;
    t.time += gameDelta;

    ForSystems(w, "OnFrameStart", [](EngineSystem& s) { s.OnFrameStart(); });
    // Start runs before the fixed steps and again after them, so behaviours made by a fixed step
    // are started before the first Update that reaches them.
    detail::Lifecycle::RunStart(w);
    RunFixedSteps(w, gameDelta);
    detail::Lifecycle::RunStart(w);
    RunPhase(w, "Update", &Behaviour::Update);
    // Waiting sequences and invokes run after all Update calls and before LateUpdate, which
    // therefore sees their results.
    detail::ResumeSequences(w, detail::WaitKind::NextFrame);
    detail::RunInvokes(w);
    ForSystems(w, "OnAfterUpdate", [](EngineSystem& s) { s.OnAfterUpdate(); });
    RunPhase(w, "LateUpdate", &Behaviour::LateUpdate);
    ForSystems(w, "OnRender", [](EngineSystem& s) { s.OnRender(); });
    RunPhase(w, "OnGUI", &Behaviour::OnGUI);
    ForSystems(w, "OnAfterGUI", [](EngineSystem& s) { s.OnAfterGUI(); });
    detail::ResumeSequences(w, detail::WaitKind::EndOfFrame);
    RunPhase(w, "OnEndOfFrame", &Behaviour::OnEndOfFrame);
    // Queued destroys wait until the frame's behaviour hooks are done, so objects queued earlier
    // in the frame remain usable until here.
    ProcessDestroys(w);
    if (w.pendingScene) {
        // The request is taken out before loading, so a LoadScene call made while this scene loads
        // is kept for the next frame instead of being wiped.
        std::string name = std::move(*w.pendingScene);
        w.pendingScene.reset();
        // Lets LoadSceneNow pass its own check for a running frame; without it the request would
        // just be queued again.
        w.inSceneChange = true;
        LoadSceneNow(name);
        w.inSceneChange = false;
    }
    ForSystems(w, "OnFrameEnd", [](EngineSystem& s) { s.OnFrameEnd(); });
    // Comes after OnFrameEnd, so systems can still read this frame's input there.
    EndInputFrame(w.input);
    // Slots move here, so this has to wait until no phase is looping over the list by index.
    detail::Lifecycle::CompactBehaviours(w);
    w.inFrame = false;
}

void World::AddSystem(std::unique_ptr<EngineSystem> system) {
    if (!system) return;
    auto& list = state_->systems;
    int order = system->order();
    // Inserts before the first system with a higher order, so systems of equal order run in the
    // order they were added: a new 10 joining 0, 10, 20 goes between 10 and 20.
    auto at = std::find_if(list.begin(), list.end(), [order](auto& s) { return s->order() > order; });
    list.insert(at, std::move(system));
}

std::vector<EngineSystem*> World::systems() const {
    std::vector<EngineSystem*> out;
    for (auto& s : state_->systems) out.push_back(s.get());
    return out;
}

void World::LoadScene(std::string name) {
    // Only notes the name. A second call before the load replaces the first, and a call outside a
    // frame takes effect at the end of the next Step.
    state_->pendingScene = std::move(name);
}

bool World::LoadSceneNow(std::string_view name, std::string* error) {
    if (state_->inFrame && !state_->inSceneChange) {
        // Replacing the scene under a running hook would free the behaviour that asked.
        Log::Warning("LoadSceneNow inside a frame: \"" + std::string(name) +
                     "\" loads at the end of the frame");
        state_->pendingScene = std::string(name);
        // True here means queued, not loaded: a scene that then fails to load is not reported to
        // this caller, and `error` stays untouched.
        return true;
    }
    return detail::LoadSceneFile(*state_, name, error);
}

bool World::LoadSceneText(std::string_view json, std::string_view sceneName, std::string* error) {
    return detail::LoadSceneFromText(*state_, json, sceneName, std::string(sceneName) + " (text)", error);
}

const std::string& World::sceneName() const {
    return state_->sceneName;
}
Event<const std::string&>& World::sceneLoaded() {
    return state_->sceneLoaded;
}
const std::vector<GameObject*>& World::roots() const {
    return state_->roots;
}
std::size_t World::objectCount() const {
    return state_->objects.size();
}

namespace {
// Walks depth first, parents before children. False means stop the whole walk, not just this
// branch, and is passed up through all levels.
bool VisitTree(GameObject& o, const std::function<bool(GameObject&)>& visit, bool activeOnly) {
    // An inactive object hides its whole subtree, but the walk goes on with its siblings.
    if (activeOnly && !o.activeSelf()) return true;
    if (!visit(o)) return false;
    // A copy, so a visitor may change the hierarchy without upsetting this loop.
    std::vector<Transform*> children = o.transform->children();
    for (Transform* c : children)
        if (!VisitTree(*c->gameObject, visit, activeOnly)) return false;
    return true;
}
}  // namespace

void World::VisitActive(const std::function<bool(GameObject&)>& visit) const {
    std::vector<GameObject*> roots = state_->roots;
    for (GameObject* r : roots)
        if (!VisitTree(*r, visit, true)) return;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    // A bare name is matched against active objects at any depth; the first one in walk order
    // wins.
    if (nameOrPath.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        VisitActive([&](GameObject& o) {
            if (o.name == nameOrPath) found = &o;
            return found == nullptr;
        });
        return found;
    }
    // A leading slash ties the path to the root objects; without one it may start at any active
    // object.
    bool anchored = nameOrPath.front() == '/';
    while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    // "/A/B/C" arrives here as "A/B/C" and splits into first "A" and rest "B/C". Just "/A" leaves
    // the rest empty, and the start object itself is the answer.
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    auto tryFrom = [&](GameObject& start) -> GameObject* {
        if (start.name != first) return nullptr;
        GameObject* at = &start;
        if (!rest.empty()) {
            Transform* t = start.transform->Find(rest);
            at = t ? t->gameObject : nullptr;
        }
        // Transform::Find also goes through inactive children, so the object it ends at has to be
        // checked here.
        return at && at->activeInHierarchy() ? at : nullptr;
    };
    GameObject* found = nullptr;
    if (anchored) {
        for (GameObject* r : state_->roots)
            if ((found = tryFrom(*r))) break;
        return found;
    }
    // A start with the right name but without the rest of the path does not end the search: with
    // two objects "A", "A/B" is found under the second if only that one has "B".
    VisitActive([&](GameObject& o) {
        found = tryFrom(o);
        return found == nullptr;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitActive([&](GameObject& o) {
        if (o.tag == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    VisitActive([&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
        // Goes on after a match, so the result holds all active objects with the tag in walk
        // order.
        return true;
    });
    return out;
}

Value World::DumpScene() const {
    return detail::DumpSceneValue(*state_);
}
Value World::DumpObject(const GameObject& object) {
    return detail::DumpObjectValue(object);
}

void World::Clear() {
    detail::WorldState& w = *state_;
    // Held as Ref and tested before use, because an OnDestroy hook may destroy another root while
    // this list is being worked through.
    std::vector<Ref<GameObject>> roots(w.roots.begin(), w.roots.end());
    for (GameObject* r : roots)
        if (r) detail::Lifecycle::DestroyObjectNow(w, *r);
    // OnDestroy may have made new objects; those go without hooks.
    while (!w.objects.empty()) detail::Lifecycle::FreeObject(w, *w.objects.back());
    w.roots.clear();
    // Drops what is still queued only after the objects are gone, so that anything their OnDestroy
    // hooks scheduled is dropped too and does not run in the next scene.
    detail::StopAllSequences(w);
    w.invokes.clear();
    w.destroys.clear();
    w.pendingStart.clear();
    // Comes last, once the freed objects' behaviours have left their slots in the list.
    detail::Lifecycle::CompactBehaviours(w);
}

}  // namespace cb
