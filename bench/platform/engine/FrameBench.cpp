// Cost of a frame, of lookups, of events and of loading a scene, at the sizes a round reaches.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"

namespace {

// Times four engine paths: stepping a populated world, resolving a slash path, raising an event
// with eight subscribers and loading a scene from text. Mover is the behaviour that the frame and
// loading runs put on their objects; in a step its Update shifts the object and its LateUpdate
// turns it from the frame count Update has just raised. World, names, subscribers and scene text
// are built ahead of the timed loops, so those measure the operation alone.
class Mover : public cb::Behaviour {
  public:
    float speed = 1.0f;
    int frames = 0;
    void Update() override {
        transform->SetLocalPosition(transform->localPosition() +
                                    cb::Vector3(0, 0, speed * cb::Time::deltaTime()));
        // Turning round after 16 updates keeps the object swinging near its start, however many
        // frames the benchmark runs.
        if (++frames % 16 == 0) speed = -speed;
    }
    void LateUpdate() override {
        transform->SetLocalRotation(cb::Quaternion::Euler(0, static_cast<float>(frames), 0));
    }
};

// A few thousand objects, two levels deep, each with a behaviour; one frame of 1/60 s.
void BM_Frame(benchmark::State& state) {
    cb::World world;
    const int n = static_cast<int>(state.range(0));
    // A group is one parent and three children, so n = 1000 gives 250 groups; n must be a multiple
    // of 4 for the item count to be exact.
    for (int i = 0; i < n / 4; ++i) {
        cb::GameObject* parent = cb::GameObject::Create("Group" + std::to_string(i));
        parent->AddComponent<Mover>();
        for (int j = 0; j < 3; ++j) {
            cb::GameObject* child = cb::GameObject::Create("Item" + std::to_string(j));
            child->transform->SetParent(parent->transform, false);
            child->AddComponent<Mover>();
        }
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(4000);

void BM_FindByPath(benchmark::State& state) {
    cb::World world;
    for (int i = 0; i < 1000; ++i) cb::GameObject::Create("Object" + std::to_string(i));
    cb::GameObject* spawn = cb::GameObject::Create("SpawnPosition");
    for (int i = 1; i <= 16; ++i)
        cb::GameObject::Create("Position" + std::to_string(i))->transform->SetParent(spawn->transform);
    for (auto _ : state) benchmark::DoNotOptimize(cb::GameObject::Find("SpawnPosition/Position16"));
}
BENCHMARK(BM_FindByPath);

void BM_EventRaise(benchmark::State& state) {
    cb::Event<int> e;
    int sum = 0;
    for (int i = 0; i < 8; ++i) e.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) e.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise);

void BM_LoadScene(benchmark::State& state) {
    // Must precede the loading, since the text names the component and its field.
    cb::RegisterComponent<Mover>("Mover").Field("speed", &Mover::speed);
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 1000; ++i)
        text += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) +
                R"(", "position": [1, 2, 3], "components": [{"type": "Mover", "fields": {"speed": 2}}]})";
    text += "]}";
    cb::World world;
    for (auto _ : state) world.LoadSceneText(text, "Bench");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadScene);

}  // namespace
