// Frame order of the behaviour hooks, activation cascades, destroy timing and lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace cb {
namespace {

// Checks the order in which a World runs behaviour hooks and system callbacks, and how activation,
// destruction, lookup and parenting act on game objects. Recorder and Probe append a line to
// gCalls for each hook, and the tests step the world and compare the list. The list is shared by
// all tests here, so the fixture empties it first, and tests clear it again to drop the calls made
// by their own set-up. The length of each step decides whether fixed steps run and timed destroys
// fall due.
std::vector<std::string> gCalls;

// Records every hook as "<object>.<Hook>".
class Recorder : public Behaviour {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so Update is on record even when the callback throws.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnEndOfFrame() override { Note("OnEndOfFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Optional action for a test to run inside Update. While it is empty, the hook is just
    // recorded.
    std::function<void(Recorder&)> onUpdate;

  private:
    // The line carries the object's name, not the component's, so two recorders on one object
    // write identical lines.
    void Note(const char* hook) { gCalls.push_back(gameObject->name + "." + hook); }
};

// Writes the system callbacks into the same list as the behaviour hooks, so one comparison covers
// how the two interleave.
class Probe : public EngineSystem {
  public:
    void OnFrameStart() override { gCalls.push_back("sys.OnFrameStart"); }
    void OnFixedStep(float) override { gCalls.push_back("sys.OnFixedStep"); }
    void OnAfterUpdate() override { gCalls.push_back("sys.OnAfterUpdate"); }
    void OnRender() override { gCalls.push_back("sys.OnRender"); }
    void OnAfterGUI() override { gCalls.push_back("sys.OnAfterGUI"); }
    void OnFrameEnd() override { gCalls.push_back("sys.OnFrameEnd"); }
};

// The test framework builds a new fixture for each test, so each starts with an empty World, while
// gCalls is global and must be cleared by hand.
class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { gCalls.clear(); }
    World world;
};

TEST_F(Lifecycle, OneFrameRunsHooksAndSystemsInTheDocumentedOrder) {
    world.AddSystem<Probe>();
    GameObject::Create("a")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any step. Start waits for the first
    // frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    world.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"sys.OnFrameStart", "a.Start", "a.FixedUpdate", "sys.OnFixedStep",
                                        "a.Update", "sys.OnAfterUpdate", "a.LateUpdate", "sys.OnRender",
                                        "a.OnGUI", "sys.OnAfterGUI", "a.OnEndOfFrame", "sys.OnFrameEnd"}));
}

// A fixed step is 0.02 s and the remainder carries over: after 0.01 s none has run, after 0.02 s
// one, after 0.07 s three. At time scale 0 no game time passes, yet the frame still counts, which
// makes four.
TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    (void)r;
    auto count = [] { return std::count(gCalls.begin(), gCalls.end(), "a.FixedUpdate"); };
    world.Step(0.01f);
    EXPECT_EQ(count(), 0);
    world.Step(0.01f);
    EXPECT_EQ(count(), 1);
    world.Step(0.05f);  // 2.5 steps
    EXPECT_EQ(count(), 3);
    Time::SetTimeScale(0);
    world.Step(0.1f);
    EXPECT_EQ(count(), 3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 4);
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    spawner->onUpdate = [](Recorder& self) {
        // Clearing the callback first means that only one child is made over the two frames.
        self.onUpdate = nullptr;
        GameObject::Create("child")->AddComponent<Recorder>();
    };
    // Steps this short stay far below a fixed step, so no FixedUpdate turns up in the expected
    // list.
    world.Step(0.001f);
    world.Step(0.001f);
    std::vector<std::string> childCalls;
    for (auto& c : gCalls)
        if (c.starts_with("child.")) childCalls.push_back(c);
    // Made mid-frame: Awake and OnEnable at once, no Update that frame; Start first thing next frame.
    EXPECT_EQ(childCalls,
              (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start", "child.Update",
                                        "child.LateUpdate", "child.OnGUI", "child.OnEndOfFrame"}));
}

TEST_F(Lifecycle, SetActiveCascadesToEnabledBehavioursBelow) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform->SetParent(parent->transform);
    GameObject* hidden = GameObject::Create("h");
    hidden->transform->SetParent(child->transform);
    hidden->SetActive(false);
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    hidden->AddComponent<Recorder>();  // inactive: no Awake yet
    auto* off = child->AddComponent<Recorder>();
    off->SetEnabled(false);
    gCalls.clear();

    parent->SetActive(false);
    // The parent comes before its child. The disabled recorder on "c" and the one on "h", which
    // never woke, add nothing.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf keeps the object's own flag, while activeInHierarchy also depends on its parents.
    EXPECT_TRUE(child->activeSelf());
    gCalls.clear();
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
    gCalls.clear();
    hidden->SetActive(true);
    // Awake was held back when the component was added and runs on the first activation.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    gCalls.clear();
    off->SetEnabled(true);
    // This recorder woke when it was added to an active object, so only OnEnable follows.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoFrameHooks) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->SetEnabled(false);
    gCalls.clear();
    world.Step(0.02f);
    EXPECT_TRUE(gCalls.empty());
    r->SetEnabled(true);
    world.Step(0.02f);
    // Entry 0 is the OnEnable from SetEnabled. Start comes next because the frame spent disabled
    // did not run it.
    EXPECT_EQ(gCalls.at(1), "a.Start");
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("kid");
    child->transform->SetParent(a->transform);
    // A Ref turns false once its object is destroyed, which the raw pointers cannot show.
    Ref<GameObject> ref = a, childRef = child;
    world.Step(0.001f);
    gCalls.clear();
    Object::Destroy(a);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_EQ(GameObject::Find("a"), a);
    world.Step(0.001f);
    // The object still gets its full last frame, and OnDisable and OnDestroy follow after
    // OnEndOfFrame. Start is absent because the earlier step ran it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnGUI", "a.OnEndOfFrame",
                                                "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(childRef);  // children go with their parent
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, TimedDestroyAndComponentDestroy) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    Ref<GameObject> ref = a;
    Object::Destroy(a, 0.5f);
    for (int i = 0; i < 24; ++i) world.Step(0.02f);  // 0.48 s
    EXPECT_TRUE(ref);
    // The 25th step brings the total to 0.5 s, the delay that was asked for.
    world.Step(0.02f);
    EXPECT_FALSE(ref);

    GameObject* b = GameObject::Create("b");
    Ref<Recorder> comp = b->AddComponent<Recorder>();
    // Destroying a component leaves its object and the other components, such as the Transform, in
    // place.
    Object::Destroy(comp.get());
    world.Step(0.02f);
    EXPECT_FALSE(comp);
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(b->GetComponent<Transform>(), nullptr);
    (void)r;
}

TEST_F(Lifecycle, LookupSeesActiveObjectsByNamePathAndTag) {
    GameObject* spawn = GameObject::Create("SpawnPosition");
    for (int i = 1; i <= 3; ++i) {
        GameObject* p = GameObject::Create("Position" + std::to_string(i));
        p->transform->SetParent(spawn->transform);
        p->tag = "Spawn";
    }
    GameObject* p3 = spawn->transform->Find("Position3")->gameObject;
    EXPECT_EQ(GameObject::Find("SpawnPosition/Position3"), p3);
    EXPECT_EQ(GameObject::Find("/SpawnPosition/Position3"), p3);
    EXPECT_EQ(GameObject::Find("Position3"), p3);
    // A path reads from parent to child, so the reversed names find nothing.
    EXPECT_EQ(GameObject::Find("Position3/SpawnPosition"), nullptr);
    GameObject* level = GameObject::Create("Level");
    spawn->transform->SetParent(level->transform);
    EXPECT_EQ(GameObject::Find("SpawnPosition/Position3"), p3);        // the path may start below a root
    EXPECT_EQ(GameObject::Find("/SpawnPosition/Position3"), nullptr);  // a leading '/' means a root
    EXPECT_EQ(GameObject::Find("/Level/SpawnPosition/Position3"), p3);
    spawn->transform->SetParent(nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spawn").size(), 3u);
    p3->SetActive(false);
    EXPECT_EQ(GameObject::Find("SpawnPosition/Position3"), nullptr);
    EXPECT_EQ(GameObject::Find("Position3"), nullptr);
    EXPECT_EQ(spawn->transform->Find("Position3")->gameObject, p3);  // Transform::Find sees inactive ones
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spawn").size(), 2u);
    // The two remaining tagged children are still active themselves, but an inactive parent hides
    // them from lookup.
    spawn->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Spawn"), nullptr);
    EXPECT_EQ(GameObject::Find("SpawnPosition"), nullptr);
}

TEST_F(Lifecycle, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid");
    kid->transform->SetParent(root->transform);
    auto* r = kid->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    kid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    // The search starts at the object itself, so it answers the kid's own transform and not the
    // root's.
    EXPECT_EQ(kid->GetComponentInParent<Transform>(), kid->transform);
    // The Transform is not a Behaviour, and the recorder sits on the kid, so nothing on the root
    // matches.
    EXPECT_EQ(root->GetComponents<Behaviour>().size(), 0u);
}

TEST_F(Lifecycle, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>();
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    // Made after the throwing one, so its Update shows that the frame went on.
    GameObject::Create("good")->AddComponent<Recorder>();
    world.Step(0.001f);
    // Put back before the ASSERT below, which would leave the test early on failure with the sink
    // still pointing at a local vector.
    Log::SetSink(previous);
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "good.Update"), gCalls.end());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Update"), std::string::npos);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(Lifecycle, TransformHierarchyKeepsWorldPose) {
    GameObject* parent = GameObject::Create("p");
    parent->transform->SetPosition({10, 0, 0});
    parent->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c");
    child->transform->SetPosition({10, 0, 5});
    child->transform->SetParent(parent->transform);
    EXPECT_TRUE(Approximately(child->transform->position(), {10, 0, 5}));
    // The parent is turned 90 degrees about up, so its right points along world -z. The child lies
    // 5 along world +z from it, which is -5 on the parent's own x axis.
    EXPECT_TRUE(Approximately(child->transform->localPosition(), {-5, 0, 0}, 1e-4f));
    // The parent's forward is world +x, so one unit ahead of (10, 0, 0) is (11, 0, 0).
    EXPECT_TRUE(Approximately(parent->transform->TransformPoint({0, 0, 1}), {11, 0, 0}, 1e-4f));
    EXPECT_TRUE(Approximately(parent->transform->InverseTransformPoint({11, 0, 0}), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Approximately(parent->transform->forward(), Vector3::right(), 1e-5f));
    // The target lies straight along +z from the child at (10, 0, 5). LookAt works in world space,
    // so the parent's turn must not show in the result.
    child->transform->LookAt(Vector3{10, 0, 10});
    EXPECT_TRUE(Approximately(child->transform->forward(), Vector3::forward(), 1e-5f));
    parent->transform->SetParent(child->transform);  // a cycle: refused
    EXPECT_EQ(parent->transform->parent(), nullptr);
}

}  // namespace
}  // namespace cb
