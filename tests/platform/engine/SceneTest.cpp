// Scenes and templates from JSON: fields, references, templates, scene changes, dumps and errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace cb {
namespace {

// Feeds JSON to the scene loader and reads the result back through GameObject::Find, component
// fields, log lines and dumps. The Scenes fixture registers the component types before a test
// loads anything, because type and field names in the JSON are resolved through that registration.
// Text passed to the fixture's Load takes effect at once, while a scene asked for by name is read
// from a temporary asset root and swapped in at the end of Step. The log sink, asset root,
// template cache and Keeper's counter are reached through static calls and not through a world, so
// the tests reset or restore them.
enum class Team { Nil, Cop, Robber };

// Has one member for each kind of value the tests load, from plain numbers to references,
// templates and lists. The defaults differ from the values in kRoom's Door1, so a field that the
// loader skipped shows up as a failed comparison.
class Door : public Behaviour {
  public:
    float speed = 1;
    int hits = 0;
    bool locked = false;
    std::string label;
    Vector3 openOffset;
    Quaternion openRotation;
    Color tint;
    Team team = Team::Nil;
    Ref<GameObject> target;
    Ref<Door> partner;
    Prefab spawnTemplate;
    std::vector<Ref<GameObject>> waypoints;
    std::vector<int> codes;
    // Not registered as a field, so it is neither read from JSON nor part of the dump.
    std::string awakeSaw;  // what Find answered in Awake
    void Awake() override {
        GameObject* other = GameObject::Find("Room/Door2");
        awakeSaw = other ? other->path() : "nothing";
    }
};

// Counts destroyed instances in a static, because the instance itself is gone when a test wants
// the number. The count carries over between tests, so set it to 0 just before the step being
// measured.
class Keeper : public Behaviour {
  public:
    int destroyed = 0;
    static inline int destroyedCount = 0;
    void OnDestroy() override { ++destroyedCount; }
};

// Ties the JSON field names to the members. A name missing here is a load error ("has no
// registered field"), and dumps use the same names, so a new Door field has to be added here to be
// loaded. Calling it again is allowed, as the dump test does.
void RegisterDoor() {
    RegisterComponent<Door>("Door")
        .Field("speed", &Door::speed)
        .Field("hits", &Door::hits)
        .Field("locked", &Door::locked)
        .Field("label", &Door::label)
        .Field("openOffset", &Door::openOffset)
        .Field("openRotation", &Door::openRotation)
        .Field("tint", &Door::tint)
        .Field("team", &Door::team)
        .Field("target", &Door::target)
        .Field("partner", &Door::partner)
        .Field("spawnTemplate", &Door::spawnTemplate)
        .Field("waypoints", &Door::waypoints)
        .Field("codes", &Door::codes);
}

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        // The team field is loaded and dumped by these names, and the error for an unknown name
        // lists them in this order.
        RegisterEnum<Team>({{"Nil", Team::Nil}, {"Cop", Team::Cop}, {"Robber", Team::Robber}});
        RegisterDoor();
        RegisterComponent<Keeper>("Keeper");
        // The sink captures this fixture, so it must not stay installed after the fixture is gone;
        // TearDown puts the previous one back.
        previous = Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
        // Templates are found by name, so one left over from an earlier test, such as
        // DoorTemplate, could otherwise satisfy a reference here.
        Prefab::ClearCache();
    }
    void TearDown() override { Log::SetSink(previous); }

    // Returns false and fills error when the text is refused. The name becomes world.sceneName()
    // on success and appears in the error text on failure.
    bool Load(const std::string& json, std::string* error = nullptr, const std::string& name = "Test") {
        return world.LoadSceneText(json, name, error);
    }

    // GameObject::Find and GameObject::Create name no world; the tests rely on them reaching this
    // one.
    World world;
    Log::Sink previous;
    // Holds what was logged since SetUp. Nothing clears it within a test, so an empty list means
    // that nothing has been logged so far.
    std::vector<std::string> lines;
};

// Door1 sets the registered fields except spawnTemplate, which needs a template to exist. Its
// target uses the full path "Room/Door2" while its partner uses the bare name "Door2", so both
// ways of naming an object are covered. Door2 is inactive and its component is disabled, which
// shows that references still reach it although Find does not.
const char* kRoom = R"({"objects": [
  {"name": "Room", "children": [
    {"name": "Door1", "tag": "Door", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Door", "fields": {
        "speed": 2.5, "hits": 7, "locked": true, "label": "front", "openOffset": [0, 3, 0],
        "openRotation": [0, 45, 0], "tint": [1, 0, 0], "team": "Robber", "target": "Room/Door2",
        "partner": "Door2", "waypoints": ["Room", "Room/Door2"], "codes": [1, 2, 3]}}]},
    {"name": "Door2", "tag": "Door", "active": false, "components": [{"type": "Door", "enabled": false}]}
  ]},
  {"name": "Lamp", "scale": [2, 2, 2]}
]})";

TEST_F(Scenes, FieldsOfEveryKindAreSetBeforeAwake) {
    std::string error;
    ASSERT_TRUE(Load(kRoom, &error)) << error;
    EXPECT_EQ(world.sceneName(), "Test");
    GameObject* d1 = GameObject::Find("Room/Door1");
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->tag, "Door");
    EXPECT_EQ(d1->layer, 3);
    // Door1 is a child, but Room has no position of its own, so the position in the JSON is also
    // the world position.
    EXPECT_TRUE(Approximately(d1->transform->position(), {1, 2, 3}));
    // A yaw of 90 degrees turns forward (0, 0, 1) into right (1, 0, 0). The tolerance absorbs
    // rounding in the rotation.
    EXPECT_TRUE(Approximately(d1->transform->forward(), Vector3::right(), 1e-5f));
    auto* door = d1->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->speed, 2.5f);
    EXPECT_EQ(door->hits, 7);
    EXPECT_TRUE(door->locked);
    EXPECT_EQ(door->label, "front");
    EXPECT_EQ(door->openOffset, Vector3(0, 3, 0));
    // Compares by angle and not by component, since rounding differs and q and -q are the same
    // rotation.
    EXPECT_NEAR(Quaternion::Angle(door->openRotation, Quaternion::Euler(0, 45, 0)), 0, 1e-3);
    // The JSON gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(door->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(door->team, Team::Robber);
    // A hard assertion, because the next line dereferences the reference.
    ASSERT_TRUE(door->target);
    EXPECT_EQ(door->target->name, "Door2");  // references reach inactive objects
    ASSERT_TRUE(door->partner);
    // The JSON names an object, but the field is a Ref to a Door, so the loader picks the Door
    // component on that object. Its disabled state proves that it is Door2's and not Door1's own.
    EXPECT_FALSE(door->partner->enabled());
    ASSERT_EQ(door->waypoints.size(), 2u);
    EXPECT_EQ(door->codes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(door->awakeSaw, "nothing");  // Door2 is inactive, so Find misses it even in Awake
    EXPECT_EQ(GameObject::Find("Lamp")->transform->localScale(), Vector3(2, 2, 2));
    // A good scene loads without logging, so a stray warning fails the test too.
    EXPECT_TRUE(lines.empty());
}

TEST_F(Scenes, BadInputIsAClearErrorNamingFileObjectAndFieldAndKeepsTheScene) {
    // Gives the failing loads a scene to leave untouched; the loop looks for this object after
    // each refusal.
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Keep"}]})"));
    // expected is a piece of the error text, or null for a row that must load. The nested row
    // shows that an object is named by its path ("A/B"), and the two partner rows differ only in
    // whether the named object has a Door.
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"objects": [)", "malformed JSON"},
        {R"([1, 2])", "\"objects\" list"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object \"A\": component \"Nope\": unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"sped": 1}}]}]})",
         "object \"A\": component \"Door\": field \"sped\": Door has no registered field"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Door", "fields": {"hits": "x"}}]}]}]})",
         "object \"A/B\": component \"Door\": field \"hits\": expected a 32-bit integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"target": "No/Where"}}]}]})",
         "field \"target\": no object at path \"No/Where\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"team": "Thief"}}]}]})",
         "field \"team\": expected one of \"Nil\", \"Cop\", \"Robber\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"partner": "A"}}]}, {"name": "B"}]})",
         nullptr},  // a valid self reference: loads
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"partner": "B"}}]}, {"name": "B"}]})",
         "object \"B\" has no component of the field's type"},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "object \"A\": unknown key \"positon\""},
        {R"({"objects": [{"name": "A", "position": [0, 0]}]})", "\"position\" must be [x, y, z]"},
        {R"({"objects": [{"template": "../etc/passwd"}]})", "not a plain name"},
        {R"({"objects": [{"name": "A", "template": "Missing"}]})", "template \"Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"spawnTemplate": "Missing"}}]}]})",
         "field \"spawnTemplate\": no usable template"},
    };
    for (const Case& c : cases) {
        std::string error;
        bool ok = Load(c.json, &error, "Broken");
        if (!c.expected) {
            EXPECT_TRUE(ok) << error;
            // The valid row replaced the scene with A under the name "Broken". Loading Keep again
            // as "Test" restores what the checks for the remaining rows expect; without it they
            // would fail for the wrong reason.
            ASSERT_TRUE(Load(R"({"objects": [{"name": "Keep"}]})"));
            continue;
        }
        EXPECT_FALSE(ok) << c.json;
        // The scene name given to Load comes back with "(text)" behind it, in the place where the
        // source is named.
        EXPECT_NE(error.find("Broken (text)"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // A refused load must change nothing: the name stays, the old object stays, and no
        // half-built A is left behind, even when the fault is found in one of A's fields.
        EXPECT_EQ(world.sceneName(), "Test");
        EXPECT_NE(GameObject::Find("Keep"), nullptr) << c.json;
        EXPECT_EQ(GameObject::Find("A"), nullptr) << c.json;
    }
}

TEST_F(Scenes, LoadSceneTakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    // Two objects carry a Keeper so that the destroy count can tell the discarded one from the
    // persistent one.
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Old", "components": [{"type": "Keeper"}]},
                                     {"name": "Growth", "components": [{"type": "Keeper"}]}]})"));
    Object::DontDestroyOnLoad(GameObject::Find("Growth"));
    // The process id keeps test processes running at the same time out of each other's directory.
    auto root = std::filesystem::temp_directory_path() / ("cb-scene-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(root / "scenes" / "Next.json")
        << R"({"objects": [{"name": "New", "components": [{"type": "Keeper"}]}]})";
    // Scene names now resolve to scenes/<name>.json below this root. The setting outlives the
    // test, so the end of the test sets it back.
    Assets::SetRoot(root);
    world.LoadScene("Next");
    EXPECT_EQ(world.sceneName(), "Test");  // not before the end of the frame
    // Reset after the request and before the step, so that just the destructions made by the scene
    // change are counted.
    Keeper::destroyedCount = 0;
    world.Step(0.02f);
    // On failure the first log line is printed, since a load by name has no error argument to
    // explain itself.
    EXPECT_EQ(world.sceneName(), "Next") << (lines.empty() ? "" : lines.front());
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Growth"), nullptr);
    // Old's Keeper is the one destroyed. Growth was marked persistent and New has just been
    // created, so 2 or 3 would mean that too much was torn down.
    EXPECT_EQ(Keeper::destroyedCount, 1);

    // The failure surfaces in Step and not here; it shows as a log line and an unchanged scene.
    world.LoadScene("NoSuchScene");
    world.Step(0.02f);
    EXPECT_EQ(world.sceneName(), "Next");  // a missing scene keeps the current one
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_FALSE(lines.empty());
    world.LoadScene("../Next");  // names are plain names, never paths
    world.Step(0.02f);
    EXPECT_EQ(world.sceneName(), "Next");
    // Points the assets back at the normal directory before the temporary one is deleted, so later
    // tests do not look in a missing root.
    Assets::SetRoot(CELLBREAK_TEST_ASSETS);
    std::filesystem::remove_all(root);
}

TEST_F(Scenes, TemplatesMakeObjectsAtAPositionAndRotation) {
    std::string error;
    // "DoorTemplate" is the name a scene uses for this template further down, while "Door" is the
    // name of its root object. The target path is written from that root, so it can be resolved
    // within the template.
    Prefab door = Prefab::FromText(R"({"name": "Door", "tag": "Door", "components": [{"type": "Door",
        "fields": {"speed": 4, "target": "Door/Handle"}}], "children": [{"name": "Handle"}]})",
                                   "DoorTemplate", &error);
    ASSERT_TRUE(door) << error;
    // The pose passed here becomes the pose of the new root; the template itself has none. A yaw
    // of 180 degrees turns forward into back.
    GameObject* made = Object::Instantiate(door, {5, 0, 0}, Quaternion::Euler(0, 180, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Door(Clone)");
    EXPECT_TRUE(Approximately(made->transform->position(), {5, 0, 0}));
    EXPECT_TRUE(Approximately(made->transform->forward(), Vector3::back(), 1e-5f));
    auto* d = made->GetComponent<Door>();
    EXPECT_FLOAT_EQ(d->speed, 4);
    ASSERT_TRUE(d->target);
    EXPECT_EQ(d->target->transform->parent(), made->transform);  // its own handle, not another's
    // Instantiate also takes a live object. The suffix is added to the source's current name,
    // hence two of them, and the field values come along.
    GameObject* copy = Object::Instantiate(made, {0, 1, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Door(Clone)(Clone)");
    EXPECT_FLOAT_EQ(copy->GetComponent<Door>()->speed, 4);

    // A scene refers to the template by name and overrides its fields.
    ASSERT_TRUE(Load(R"({"objects": [{"template": "DoorTemplate", "name": "Gate", "position": [0, 0, 9],
        "overrides": {"Door": {"speed": 8}}}, {"name": "Spawner", "components": [{"type": "Door",
        "fields": {"spawnTemplate": "DoorTemplate"}}]}]})",
                     &error))
        << error;
    GameObject* gate = GameObject::Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(gate->GetComponent<Door>()->speed, 8);
    // The child came from the template and is found under the name the scene gave its root,
    // without a "(Clone)" suffix.
    EXPECT_NE(GameObject::Find("Gate/Handle"), nullptr);
    EXPECT_EQ(GameObject::Find("Spawner")->GetComponent<Door>()->spawnTemplate.name(), "DoorTemplate");
}

TEST_F(Scenes, TemplateThatContainsItselfIsRefused) {
    std::string error;
    // The child asks for "Loop" while "Loop" is still being read. Expanding it would never end, so
    // the text is refused as a whole and the returned Prefab tests false.
    Prefab loop = Prefab::FromText(R"({"name": "L", "children": [{"template": "Loop"}]})", "Loop", &error);
    EXPECT_FALSE(loop);
    EXPECT_NE(error.find("contains itself"), std::string::npos) << error;
}

TEST_F(Scenes, DumpShowsRegisteredStateAndLoadsBack) {
    ASSERT_TRUE(Load(kRoom));
    Value dump = World::DumpObject(*GameObject::Find("Room/Door1"));
    EXPECT_EQ(dump.Find("path")->asString(), "Room/Door1");
    // This reference points into dump, which must stay alive while fields is used.
    const Value& fields = *dump.Find("components")->asArray().at(0).Find("fields");
    EXPECT_EQ(fields.Find("speed")->asNumber(), 2.5);
    EXPECT_EQ(fields.Find("team")->asString(), "Robber");
    EXPECT_EQ(fields.Find("target")->asString(), "Room/Door2");
    // kRoom says just "Door2"; the dump writes the full path, so it no longer depends on how a
    // bare name is looked up.
    EXPECT_EQ(fields.Find("partner")->asString(), "Room/Door2");
    // A whole-scene dump is itself a loadable scene that dumps the same.
    std::string text = world.DumpScene().Dump(2);
    // A second world, so that the dump is loaded without the original scene being replaced.
    World other;
    RegisterDoor();  // registering again replaces the entry, with the same fields
    std::string error;
    ASSERT_TRUE(other.LoadSceneText(text, "Again", &error)) << error;
    Value again = other.DumpScene();
    // The second load was named "Again", which is the one expected difference. With the name
    // evened out, the two texts must match exactly, which also covers the order of keys and list
    // entries.
    again.Set("scene", "Test");
    EXPECT_EQ(again.Dump(2), text);
}

}  // namespace
}  // namespace cb

namespace cb {
namespace {

// Asks for a scene change in the middle of its own Update and then touches a member. If the change
// happened at once, the increment would write to freed memory.
class SceneSwitcher : public Behaviour {
  public:
    int updates = 0;
    void Update() override {
        world().LoadSceneNow("Other");  // from inside a hook: must not free this behaviour now
        ++updates;                      // still alive here
    }
    World& world() { return gameObject->world(); }
};

// Writes the engine's scene callbacks into a vector owned by the test, next to the entries of the
// sceneLoaded event, so one list shows the order of both.
struct SceneWatcher : EngineSystem {
    std::vector<std::string>* log;
    explicit SceneWatcher(std::vector<std::string>* l) : log(l) {}
    void OnSceneUnloading(const std::string& name) override { log->push_back("unloading " + name); }
    void OnSceneLoaded(const std::string& name) override { log->push_back("loaded " + name); }
};

TEST(SceneChange, LoadSceneNowInsideAFrameWaitsForTheEndOfTheFrame) {
    World world;
    std::vector<std::string> changes;
    world.AddSystem<SceneWatcher>(&changes);
    world.sceneLoaded().Subscribe([&](const std::string& name) { changes.push_back("event " + name); });
    auto root = std::filesystem::temp_directory_path() / ("cb-scene-now-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Other.json") << R"({"objects": [{"name": "Fresh"}]})";
    Assets::SetRoot(root);
    // Swallows log output during the step. The lambda captures nothing, but the old sink is still
    // put back right afterwards.
    auto previous = Log::SetSink([](LogLevel, std::string_view) {});
    // Held as a Ref and not as a raw pointer, because a Ref tests false once its target is
    // destroyed, and that is what is checked below.
    Ref<SceneSwitcher> switcher = GameObject::Create("switcher")->AddComponent<SceneSwitcher>();
    world.Step(0.02f);
    Log::SetSink(previous);
    EXPECT_FALSE(switcher);  // gone with the old scene, after its Update finished
    EXPECT_EQ(world.sceneName(), "Other");
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    // The world started without a named scene, so the first entry ends in an empty name. The old
    // scene is announced as unloading before the new one is loaded, and systems hear of the load
    // before event subscribers.
    EXPECT_EQ(changes, (std::vector<std::string>{"unloading ", "loaded Other", "event Other"}));
    Assets::SetRoot(CELLBREAK_TEST_ASSETS);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace cb
