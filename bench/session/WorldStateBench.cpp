// The host's world-state line for a full prison (26 fixed and 10 placeable valves, 6 ladder slots,
// 30 chest boxes, 26 doors, 60 loose props): written from the scene, and read back on a client.
#include <benchmark/benchmark.h>

#include <string>

#include "../common/NaiveRecordText.h"
#include "controls/ControlsRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "round/RoundRegistration.h"
#include "round/ZTDoor.h"
#include "round/ZTLadder.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTValve.h"
#include "session/SessionRegistration.h"
#include "session/ZTGameInfo.h"
#include "session/ZTWorldStateText.h"

namespace {

// Builds a root object and hangs count children under it, each with one component T and named
// after the root plus its index, such as "doors0" to "doors25". With a parent given, the root
// itself is attached there first.
template <class T>
void Children(const char* rootName, int count, cb::GameObject* parent = nullptr) {
    cb::GameObject* root = cb::GameObject::Create(rootName);
    if (parent) root->transform->SetParent(parent->transform, false);
    for (int i = 0; i < count; ++i) {
        cb::GameObject* obj = cb::GameObject::Create(std::string(rootName) + std::to_string(i));
        obj->transform->SetParent(root->transform, false);
        obj->AddComponent<T>();
    }
}

// The world is declared first, so it exists before the constructor body creates objects and is
// destroyed last.
struct FullPrison {
    cb::World world;
    ZTGameInfo* info = nullptr;

    explicit FullPrison(int loose) {
        cb::Log::SetEnabled(false);
        RegisterControlsComponents();
        RegisterRoundComponents();
        RegisterSessionComponents();
        Children<ZTValve>("Dodezez-house1", 26);
        // The doors hang under the house root, which is looked up by name, so the valve line above
        // has to run first. The house then has 27 direct children: 26 valves and the "doors" node.
        Children<ZTDoor>("doors", 26, cb::GameObject::Find("Dodezez-house1"));
        Children<ZTValve>("ValveStaticBox", 10);
        Children<ZTLadder>("LadderStaticBox", 6);
        Children<ZTPropBox>("PropBoxs", 30);
        // Created after the valves, doors, ladders and boxes, so the whole scene is there when the
        // component is added.
        info = cb::GameObject::Create("GameInfo")->AddComponent<ZTGameInfo>();
        // The club prefab is built from inline text, so no asset file is needed. It has to be set
        // before the loop below asks for PropClub objects.
        info->goPropClub = cb::Prefab::FromText(
            R"({"name": "BenchClub", "components": [{"type": "ZTProp", "fields": {"m_Proptype": "PropClub"}}]})",
            "BenchClub");
        for (int i = 0; i < loose; ++i) {
            // Each prop gets its own spot, so the position texts differ: prop 4 lies at (5.0, 0.5,
            // -3.0).
            ZTProp* prop = info->CreateAPropObj(ZTPropType::PropClub, {i * 1.25f, 0.5f, -i * 0.75f});
            // Indices run from 0 to loose - 1 without repeats, and the counter set after the loop
            // is one past the last: 60 props use 0 to 59 and leave it at 60.
            prop->m_DynamicIndex = i;
            info->props.emplace_back(prop);
        }
        info->PropDynamicIndexCount = loose;
        // One step runs here, outside every timed loop, before a benchmark reads the scene.
        world.Step(0.02f);
    }
};

// Times the whole path from scene to text, while the text benchmarks further down start from a
// state captured beforehand. The reported size is that of the last line written.
void BM_HostWritesWorldState(benchmark::State& state) {
    FullPrison prison(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string line = prison.info->ParseGameInfoToString();
        bytes = line.size();
        benchmark::DoNotOptimize(line);
    }
    state.counters["line_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HostWritesWorldState)->Arg(0)->Arg(60);

// A client that already knows every listed prop: the steady state between pick-ups.
void BM_ClientReadsWorldState(benchmark::State& state) {
    // The line is read back into the same prison that wrote it, which is why every listed prop is
    // already known.
    FullPrison prison(static_cast<int>(state.range(0)));
    const std::string line = prison.info->ParseGameInfoToString();
    for (auto _ : state) benchmark::DoNotOptimize(prison.info->ParseStringToGameInfo(line));
}
BENCHMARK(BM_ClientReadsWorldState)->Arg(0)->Arg(60);

// Capture and shape are taken once, so only the text work is timed and no scene object is touched.
// The same read object is filled again on every pass.
void BM_WorldStateTextRoundTrip(benchmark::State& state) {
    FullPrison prison(60);
    const ZTWorldState captured = prison.info->Capture();
    const ZTWorldStateShape shape = prison.info->Shape();
    ZTWorldState read;
    for (auto _ : state) {
        std::string line = ZTWriteWorldState(captured);
        benchmark::DoNotOptimize(ZTParseWorldState(line, shape, read));
    }
}
BENCHMARK(BM_WorldStateTextRoundTrip);

// The same line written with standard streams, as a quick implementation would: the baseline the
// codec's writer is measured against in the same run.
std::string NaiveWriteWorldState(const ZTWorldState& s) {
    // Sets up the stream's number format, so it has to run before the first value is written.
    std::ostringstream os;
    naive::Prepare(os);
    // Writes each valve as its state, '&' and 1 or 0 for visible, with '_' between entries. The
    // closing '@' is written even for an empty list, so later sections keep their place in the
    // line.
    auto valves = [&](const std::vector<ZTWorldState::Valve>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            os << (i ? "_" : "") << list[i].state << '&' << (list[i].visible ? 1 : 0);
        os << '@';
    };
    valves(s.staticValves);
    valves(s.dynamicValves);
    // Ladder slots become bare flags: set, clear, set gives "1_0_1".
    for (std::size_t i = 0; i < s.ladders.size(); ++i) os << (i ? "_" : "") << (s.ladders[i] ? 1 : 0);
    os << '@';
    for (std::size_t i = 0; i < s.boxes.size(); ++i) os << (i ? "_" : "") << s.boxes[i];
    os << '@';
    for (std::size_t i = 0; i < s.doors.size(); ++i) os << (i ? "_" : "") << s.doors[i];
    os << '@';
    for (std::size_t i = 0; i < s.props.size(); ++i) {
        const ZTWorldState::Prop& p = s.props[i];
        // A prop has four parts joined by '&': index, position, type and rotation. The order must
        // stay that of the codec, or the comparison in the stream benchmark fails.
        os << (i ? "_" : "") << p.dynamicIndex << '&';
        naive::Vec(os, {p.position[0], p.position[1], p.position[2]});
        os << '&' << p.type << '&';
        naive::Rot(os, {p.rotation[0], p.rotation[1], p.rotation[2], p.rotation[3]});
    }
    // The counter comes last, after the sixth '@', and has no closing mark.
    os << '@' << s.propDynamicIndexCount;
    return os.str();
}

void BM_WorldStateWrite_Codec(benchmark::State& state) {
    FullPrison prison(60);
    const ZTWorldState captured = prison.info->Capture();
    for (auto _ : state) benchmark::DoNotOptimize(ZTWriteWorldState(captured));
}
BENCHMARK(BM_WorldStateWrite_Codec);

void BM_WorldStateWrite_NaiveStream(benchmark::State& state) {
    FullPrison prison(60);
    const ZTWorldState captured = prison.info->Capture();
    // The timing comparison only means something if both writers produce the same bytes, so this
    // is checked once before the loop. On a mismatch the benchmark reports an error and times
    // nothing.
    if (NaiveWriteWorldState(captured) != ZTWriteWorldState(captured))
        state.SkipWithError("the stream baseline does not write the codec's line");
    for (auto _ : state) benchmark::DoNotOptimize(NaiveWriteWorldState(captured));
}
BENCHMARK(BM_WorldStateWrite_NaiveStream);

}  // namespace
