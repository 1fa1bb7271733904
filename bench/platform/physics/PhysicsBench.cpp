// Physics costs: ray casts in a map of static boxes, character moves, and one fixed step of a
// full prison round.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cb {
namespace {

// Builds worlds of box colliders and times ray casts, character moves and whole physics steps
// against them. Each benchmark places its objects from a fixed random seed, so a repeated run sees
// the same layout, and does its set-up, with at least one world step, before the timed loop. Rays
// are drawn up front for the same reason: making random numbers must not count as ray cost.
// PrisonRound puts the pieces together; its Frame first moves the players and then steps the world
// once, and BM_PrisonRoundFrame times that pair.
GameObject* StaticBox(World& world, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    GameObject* o = GameObject::Create(world, "Box");
    o->layer = layer;
    o->transform->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

// A slab 1 thick centred at y = -0.5 has its top at y = 0, the ground level that the other
// objects' heights are counted from.
void Floor(World& world) {
    StaticBox(world, {0, -0.5f, 0}, {400, 1, 400});
}

// Boxes of 1 to 4 units scattered over a 200 x 200 map.
void ScatterBoxes(World& world, int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> xz(-100.0f, 100.0f), size(1.0f, 4.0f);
    for (int i = 0; i < count; ++i) {
        // These draws are function arguments, whose order of evaluation C++ leaves open, so
        // another compiler may hand the same numbers to different axes.
        const Vector3 s(size(rng), size(rng), size(rng));
        // Half the height as y rests the box on the floor. Layers run from 0 to 19, so 3000 boxes
        // give 150 on each layer.
        StaticBox(world, {xz(rng), s.y / 2, xz(rng)}, s, i % 20);
    }
}

// The first argument is the number of boxes, the second the length of the ray. The hit ratio is
// reported because a hit and a miss may cost differently, which matters when comparing lengths.
void BM_RaycastStaticBoxes(benchmark::State& state) {
    World world;
    std::mt19937 rng(7);
    Floor(world);
    ScatterBoxes(world, int(state.range(0)), rng);
    std::uniform_real_distribution<float> xz(-100.0f, 100.0f), angle(0.0f, 6.2831853f), pitch(-0.2f, 0.1f);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1024; ++i) {
        const float a = angle(rng);
        // Rays start 1.5 above the floor and run nearly level. At the steepest pitch, -0.2, a ray
        // reaches the floor after 7.5 units across, so the longer casts can end on the floor as
        // well as on boxes.
        rays.push_back({{xz(rng), 1.5f, xz(rng)}, {std::sin(a), pitch(rng), std::cos(a)}});
    }
    world.Step(0.02f);
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the index because 1024 is a power of two: pass 1024 uses ray 0 again.
        const auto& [origin, direction] = rays[i++ & 1023];
        hits += Physics::Raycast(origin, direction, hit, float(state.range(1)), Physics::DefaultRaycastLayers)
                    ? 1
                    : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
// Three lengths at 3000 boxes show the effect of distance; 1000 boxes at length 30 shows the
// effect of the count.
BENCHMARK(BM_RaycastStaticBoxes)->Args({3000, 3})->Args({3000, 30})->Args({3000, 200})->Args({1000, 30});

void BM_RaycastAllStaticBoxes(benchmark::State& state) {
    World world;
    std::mt19937 rng(7);
    Floor(world);
    ScatterBoxes(world, 3000, rng);
    std::uniform_real_distribution<float> xz(-100.0f, 100.0f), angle(0.0f, 6.2831853f);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1024; ++i) {
        const float a = angle(rng);
        // With no pitch the ray stays at height 1.5 and cannot meet the floor, so the results come
        // from boxes taller than that.
        rays.push_back({{xz(rng), 1.5f, xz(rng)}, {std::sin(a), 0, std::cos(a)}});
    }
    world.Step(0.02f);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[i++ & 1023];
        benchmark::DoNotOptimize(Physics::RaycastAll(origin, direction, 50.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAllStaticBoxes);

// A frame of a big static map where nothing moves: the cost of watching every transform.
void BM_StaticMapFrame(benchmark::State& state) {
    World world;
    std::mt19937 rng(5);
    Floor(world);
    ScatterBoxes(world, int(state.range(0)), rng);
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StaticMapFrame)->Arg(3000)->Unit(benchmark::kMicrosecond);

// One capsule walking about a map with walls, under gravity as the controls move it.
void BM_CharacterMove(benchmark::State& state) {
    World world;
    std::mt19937 rng(11);
    Floor(world);
    ScatterBoxes(world, int(state.range(0)), rng);
    GameObject* player = GameObject::Create(world, "Player");
    player->transform->SetPosition({0, 1.1f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    world.Step(0.02f);
    int frame = 0;
    for (auto _ : state) {
        // The heading turns 0.01 rad a pass while the step is 3 * 0.02 = 0.06 units, so an
        // unhindered walk is a circle of radius 6 that stays among the boxes.
        const float a = float(frame++) * 0.01f;
        Vector3 motion(std::sin(a) * 3.0f, 0, std::cos(a) * 3.0f);
        // Gravity is added as a velocity and not summed up between passes, so a fall does not gain
        // speed.
        if (!cc->isGrounded()) motion += Physics::gravity();
        benchmark::DoNotOptimize(cc->Move(motion * 0.02f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterMove)->Arg(200)->Arg(3000);

// A prison round at full size: 16 players walking, 30 chest boxes, 60 loose props with pick-up
// triggers, 200 static walls and floors, a few pools and fires. One iteration is one frame of
// 0.02 s: 16 moves and one physics step.
struct PrisonRound {
    World world;
    std::vector<CharacterController*> players;
    std::vector<Rigidbody*> props;
    std::mt19937 rng{3};

    PrisonRound() {
        Floor(world);
        std::uniform_real_distribution<float> xz(-40.0f, 40.0f), len(2.0f, 12.0f);
        for (int i = 0; i < 199; ++i) {
            // Even walls run along x and odd ones along z. The 199 walls and the floor make up the
            // 200 static pieces.
            const bool alongX = i % 2 == 0;
            const float l = len(rng);
            StaticBox(world, {xz(rng), 1.5f, xz(rng)}, alongX ? Vector3(l, 3, 0.3f) : Vector3(0.3f, 3, l));
        }
        for (int i = 0; i < 30; ++i) StaticBox(world, {xz(rng), 0.5f, xz(rng)}, {1, 1, 1}, 18);
        for (int i = 0; i < 6; ++i) StaticBox(world, {xz(rng), 0.5f, xz(rng)}, {3, 1, 3}, 0, true);
        for (int i = 0; i < 60; ++i) {
            // Start heights cycle from 0.3 to 4.3, so most props fall first. The box stays solid;
            // only the sphere added below is a trigger.
            GameObject* prop = StaticBox(world, {xz(rng), 0.3f + float(i % 5), xz(rng)}, {0.4f, 0.4f, 0.8f});
            auto* pickup = prop->AddComponent<SphereCollider>();
            pickup->isTrigger = true;
            pickup->radius = 0.8f;
            props.push_back(prop->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < 16; ++i) {
            GameObject* p = GameObject::Create(world, "Robber");
            p->transform->SetPosition({xz(rng), 1.1f, xz(rng)});
            players.push_back(p->AddComponent<CharacterController>());
        }
    }

    void Frame(int frame) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            // Adding the index sends the 16 players off in different directions, one radian apart.
            const float a = float(frame) * 0.02f + float(i);
            Vector3 motion(std::sin(a) * 3.0f, 0, std::cos(a) * 3.0f);
            if (!players[i]->isGrounded()) motion += Physics::gravity();
            players[i]->Move(motion * 0.02f);
        }
        world.Step(0.02f);
    }
};

void BM_PrisonRoundFrame(benchmark::State& state) {
    PrisonRound round;
    const bool tumbling = state.range(0) != 0;
    int frame = 0;
    // 300 frames are 6 s of game time. The counter runs on into the timed loop, so the players'
    // headings continue without a jump.
    for (; frame < 300; ++frame) round.Frame(frame);  // let the props settle
    for (auto _ : state) {
        // Keep props in the air as in a fight: one is thrown every other frame.
        if (tumbling && frame % 2 == 0) {
            // Frame 300 throws prop 30, frame 302 prop 31; with 60 props each one is thrown again
            // after 120 frames, or 2.4 s.
            Rigidbody* prop = round.props[std::size_t(frame / 2) % round.props.size()];
            prop->AddForce({1.5f, 2.5f, 0.5f}, ForceMode::Impulse);
        }
        round.Frame(frame++);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrisonRoundFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
