// One frame of the host's device in a full prison round: the shipped relay scene with its physics,
// round rules and session manager, fifteen other robbers whose records arrive every frame, and the
// host's own record and world-state line going out. Rendering is left out (no window). The argument
// is the number of loose props lying in the yard, whose bodies the host simulates (0: the baseline).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "gametypes/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "round/RoundRegistration.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTProp.h"
#include "round/ZTSpwan.h"
#include "round/ZTSynEvent.h"
#include "round/ZTUIEventInteract.h"
#include "session/RoomLink.h"
#include "session/SessionRegistration.h"
#include "session/ZTGameInfo.h"
#include "session/ZTMultiplayerManager.h"

namespace {

// Counts what the host sends, by method; the relay is measured by its own benchmarks.
class CountingLink : public RoomLink {
  public:
    std::string name = "Bench";
    long long records = 0, worldStates = 0;
    bool IsConnected() const override { return true; }
    bool InRoom() const override { return true; }
    int LocalMemberNumber() const override { return 1; }
    const std::string& RoomName() const override { return name; }
    int RoomMemberCount() const override { return 16; }
    int RoomMaxMembers() const override { return 16; }
    bool Call(const std::string& method, const std::vector<cb::CallArg>&, bool) override {
        if (method == "OtherPlayersInfoToLocation") ++records;
        if (method == "ServerGameInfoToLocation") ++worldStates;
        return true;
    }
    bool SetRoomOpen(bool) override { return true; }
    void Disconnect() override {}
};

void BM_HostFrameFullPrisonRound(benchmark::State& state) {
    cb::Log::SetEnabled(false);
    RegisterGameSceneTypes();
    cb::Prefs::UseMemory();
    cb::Screen::SetSize(1280, 720);
    CountingLink link;
    RoomLink::SetCurrent(&link);
    {
        cb::World world;
        std::string error;
        if (!world.LoadSceneNow("ZTScene1_1", &error)) {
            state.SkipWithError(error.substr(0, 300).c_str());
            RoomLink::SetCurrent(nullptr);
            return;
        }
        const float dt = 0.02f;
        world.Step(dt);
        ZTMultiplayerManager* manager = ZTMultiplayerManager::mInstance;
        manager->myPlayerInfo->mConnnectStatus = ZTConnectStatus::InGame;
        manager->SetServerPlayer(std::to_string(link.LocalMemberNumber()));

        // Fifteen robbers in the arena, walking; the host's own player stands at a spawn point.
        std::vector<ZTPlayerRecord> others;
        for (int i = 0; i < 15; ++i) {
            ZTPlayerRecord r(std::to_string(2 + i), "Robber" + std::to_string(i));
            r.mConnnectStatus = ZTConnectStatus::InGame;
            r.mTeam = ZTTeamType::Robber;
            r.mHp = 100;
            others.push_back(r);
        }
        std::vector<cb::RemoteCall> calls(others.size());
        auto deliver = [&](int frame) {
            for (std::size_t i = 0; i < others.size(); ++i) {
                others[i].mPosition = {static_cast<float>(i) * 2.0f, 1.0f,
                                       static_cast<float>(frame % 200) * 0.05f};
                others[i].mGameRoundTime = static_cast<float>(frame) * dt;
                calls[i].sender = 2 + static_cast<int>(i);
                calls[i].method = "OtherPlayersInfoToLocation";
                calls[i].args = {others[i].ParsePlayerInfoToString()};
                link.CallReceived.Raise(calls[i]);
            }
        };
        // Weapons dropped about the yard; they fall and come to rest during the warm-up.
        const auto propCount = static_cast<int>(state.range(0));
        for (int k = 0; k < propCount; ++k) {
            const cb::Vector3 at{-12.0f + static_cast<float>(k % 6) * 4.0f, 1.0f,
                                 14.0f + static_cast<float>(k / 6) * 4.0f};
            if (ZTProp* prop = ZTGameInfo::mInstance->CreateAPropObj(ZTPropType::PropSword, at))
                ZTSynEvent::GenPropCreateEvent(prop);
        }
        int frame = 0;
        for (; frame < 150; ++frame) {  // slots claimed, avatars made, props at rest, the round under way
            deliver(frame);
            world.Step(dt);
        }
        link.records = link.worldStates = 0;
        for (auto _ : state) {
            deliver(frame++);
            world.Step(dt);
        }
        state.counters["avatars"] = static_cast<double>(manager->GetTmpPlayerAvatarList().size());
        state.counters["props"] = static_cast<double>(ZTGameInfo::mInstance->props.size());
        state.counters["host"] = manager->myPlayerInfo->mServerOrClient == ZTServerOrClient::Server ? 1 : 0;
        state.counters["world_states/frame"] =
            static_cast<double>(link.worldStates) / static_cast<double>(state.iterations());
        world.Clear();
    }
    RoomLink::SetCurrent(nullptr);
    cb::Prefs::Close();
}
BENCHMARK(BM_HostFrameFullPrisonRound)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
