// One frame of the shipped prison scene with its HUD readers on (/1) and switched off (/0, the
// baseline), a chat line arriving every frame: what binding the HUD to the live game costs a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "frontend/UIDataReader.h"
#include "gametypes/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "round/RoundRegistration.h"
#include "round/ZTRoundSession.h"
#include "round/ZTUIEventInteract.h"
#include "session/SessionRegistration.h"

namespace {

void BM_RoundHudFrame(benchmark::State& state) {
    cb::Log::SetEnabled(false);
    RegisterGameSceneTypes();
    cb::Prefs::UseMemory();
    cb::Screen::SetSize(1280, 720);
    {
        cb::World world;
        std::string error;
        if (!world.LoadSceneNow("ZTScene1_1", &error)) {
            state.SkipWithError(error.substr(0, 300).c_str());
            return;
        }
        world.Step(0.02f);
        const auto readers = world.FindObjectsOfType<UIDataReader>();
        for (UIDataReader* r : readers) r->SetEnabled(state.range(0) != 0);
        const std::string line = "Robber 7 : where is the ladder to the roof of the cells?";
        const bool on = state.range(0) != 0;
        for (auto _ : state) {
            ZTRoundSession* session = ZTRoundSession::mInstance;
            if (session) session->mMessageList.push_back(line);
            world.Step(0.02f);
            // Without the feed nobody takes the line; the baseline drops it so both keep one list.
            if (!on && session && !session->mMessageList.empty()) session->mMessageList.pop_front();
        }
        state.counters["readers"] = static_cast<double>(readers.size());
        world.Clear();
    }
    cb::Prefs::Close();
}
BENCHMARK(BM_RoundHudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
