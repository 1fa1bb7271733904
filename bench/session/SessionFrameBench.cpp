// One frame of the session manager with 20 other players, each sending its record every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/ControlsRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UI.h"
#include "round/RoundRegistration.h"
#include "round/ZTPlayerInfo.h"
#include "session/RoomLink.h"
#include "session/SessionRegistration.h"
#include "session/ZTMultiplayerManager.h"

namespace cb {
// Declared by hand here instead of through a header, so the signature and the cb namespace have to
// match the definitions exactly or the benchmark will not link.
void RegisterPhysicsComponents();
void RegisterRenderComponents();
}  // namespace cb

namespace {

// Counts what the manager sends; the relay itself is measured by the relay's own benchmarks.
class CountingLink : public RoomLink {
  public:
    // Kept as a member because RoomName returns a reference, which has to outlive the call.
    std::string name = "Bench";
    long long calls = 0;
    bool IsConnected() const override { return true; }
    bool InRoom() const override { return true; }
    // The local player is member 1; the simulated senders start at 2, so no delivered record
    // carries the local number.
    int LocalMemberNumber() const override { return 1; }
    const std::string& RoomName() const override { return name; }
    // The local player plus the twenty simulated ones.
    int RoomMemberCount() const override { return 21; }
    int RoomMaxMembers() const override { return 32; }
    bool Call(const std::string&, const std::vector<cb::CallArg>&, bool) override {
        ++calls;
        return true;
    }
    bool SetRoomOpen(bool) override { return true; }
    void Disconnect() override {}
};

void BM_SessionFrameWith20Players(benchmark::State& state) {
    cb::Log::SetEnabled(false);
    cb::RegisterUiTypes();
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterSessionComponents();
    cb::Prefs::UseMemory();
    CountingLink link;
    // Made current before the world and the manager exist. The world lives in the inner scope, so
    // it is gone before the link is detached and destroyed.
    RoomLink::SetCurrent(&link);
    {
        cb::World world;
        cb::GameObject* player = cb::GameObject::Create("ExampleCharacter");
        player->AddComponent<ZTPlayerInfo>();
        cb::GameObject* object = cb::GameObject::Create("MultiplayerManager");
        // Switched off before the manager is added and back on once both avatar templates are
        // assigned, so the manager never becomes active without them.
        object->SetActive(false);
        auto* manager = object->AddComponent<ZTMultiplayerManager>();
        std::string error;
        manager->robberAvatarTemplate = cb::Prefab::Load("ZTRobberAvatar", &error);
        // SkipWithError does not leave the function: the setup below still runs, and the timed
        // loop then ends without an iteration.
        if (!error.empty()) state.SkipWithError(error.substr(0, 300).c_str());
        manager->copAvatarTemplate = cb::Prefab::Load("ZTCopAvatar");
        object->SetActive(true);
        world.Step(1.0f / 30.0f);
        manager->myPlayerInfo->mConnnectStatus = ZTConnectStatus::InGame;

        // Twenty robbers in the round, the host among them, each moving a little every frame.
        std::vector<ZTPlayerRecord> others;
        for (int i = 0; i < ZTMultiplayerManager::ZT_MAX_PLAYER_NUM; ++i) {
            ZTPlayerRecord r(std::to_string(2 + i), "Robber" + std::to_string(i));
            r.mConnnectStatus = ZTConnectStatus::InGame;
            r.mTeam = ZTTeamType::Robber;
            r.mHp = 100;
            // The first simulated player, member 2, is marked as the server, so the local player
            // is measured alongside a remote host.
            r.mServerOrClient = i == 0 ? ZTServerOrClient::Server : ZTServerOrClient::Client;
            others.push_back(r);
        }
        // One call per player, reused every frame and indexed in step with the records.
        std::vector<cb::RemoteCall> calls(others.size());
        auto deliver = [&](int frame) {
            for (std::size_t i = 0; i < others.size(); ++i) {
                // Players stand one unit apart on x and walk along z, jumping back every 100
                // frames: frame 250 gives 50 * 0.1 = 5.0.
                others[i].mPosition = {static_cast<float>(i), 0.0f, static_cast<float>(frame % 100) * 0.1f};
                others[i].mGameRoundTime = static_cast<float>(frame) / 30.0f;
                // The sender must match the id in the record's text: index 0 is sender 2 with id
                // "2".
                calls[i].sender = 2 + static_cast<int>(i);
                calls[i].method = "OtherPlayersInfoToLocation";
                calls[i].args = {others[i].ParsePlayerInfoToString()};
                // Raised straight on the link in place of a network, so the handlers' work falls
                // inside the measured frame, as does writing the record's text above.
                link.CallReceived.Raise(calls[i]);
            }
        };
        for (int frame = 0; frame < 3; ++frame) {  // slots claimed, records filled, avatars made
            deliver(frame);
            world.Step(1.0f / 30.0f);
        }
        // Carries on from the warm-up, so the round time in the records keeps rising by 1/30 s a
        // frame, the same as the step.
        int frame = 3;
        for (auto _ : state) {
            deliver(frame++);
            world.Step(1.0f / 30.0f);
        }
        state.counters["avatars"] = static_cast<double>(manager->GetTmpPlayerAvatarList().size());
        // The 20 stands for the number of simulated players and has to change with the loop bound
        // above. kIsRate divides the total by the elapsed time.
        state.counters["records/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * 20.0, benchmark::Counter::kIsRate);
        // Cleared while the link is still current, so objects being torn down can still reach it.
        world.Clear();
    }
    RoomLink::SetCurrent(nullptr);
    cb::Prefs::Close();
}
BENCHMARK(BM_SessionFrameWith20Players)->Unit(benchmark::kMicrosecond);

}  // namespace
