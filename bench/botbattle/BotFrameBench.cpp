// One frame of the team battle "FreeRun2" with its 15 bots walking the navigation mesh, against the
// same frame with the bots standing (their legs switched off), measured in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "botbattle/BotBattleRegistration.h"
#include "botbattle/BotWalker.h"
#include "botbattle/Game.h"
#include "botbattle/enemyLogic.h"
#include "controls/ControlsRegistration.h"
#include "frontend/HudRegistration.h"
#include "gametypes/GameTypes.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kBots = 15;  // the team battle's full strength: 9 enemies and 6 friends

std::vector<enemyLogic*> Bots() {
    std::vector<enemyLogic*> bots;
    for (const char* tag : {"EnemyTag", "FriendTag"})
        for (cb::GameObject* go : cb::GameObject::FindGameObjectsWithTag(tag))
            if (auto* bot = go->GetComponent<enemyLogic>()) bots.push_back(bot);
    return bots;
}

// The bots keep their rules but lose their bullets, so nobody dies and the count stays at 15.
void Disarm() {
    for (enemyLogic* bot : Bots()) bot->bullet = cb::Prefab();
}

cb::Transform* HidePoint(int n) {
    return cb::GameObject::Find("EscapePositionBloodMap/EscapePosition" + std::to_string(n))->transform;
}

// Walking bots run between hide points on opposite sides of the yard: each one always has a path
// to follow and plans it again every half second, as a bot chasing a moving soldier does.
void KeepWalking(const std::vector<enemyLogic*>& bots, int frame) {
    int i = 0;
    for (enemyLogic* bot : bots) {
        ++i;
        if (!bot->bEscape || (frame % 100 == 0 && !bot->GetComponent<BotWalker>()->walking())) {
            bot->bEscape = true;
            bot->ctrl = 1;
            const bool north = bot->target && bot->target->position().z > 0.0f;
            bot->target = HidePoint(north ? 4 + (i % 2) * 2 : 3 + (i % 2) * 2);
        }
    }
}

void BotFrame(benchmark::State& state, bool walking) {
    cb::Log::SetEnabled(false);
    RegisterGameSceneTypes();
    cb::Prefs::UseMemory();
    cb::Random::InitState(7);
    cb::Screen::SetSize(1280, 720);
    {
        cb::World world;
        if (!world.LoadSceneNow("FreeRun2")) {
            state.SkipWithError("FreeRun2 did not load");
            return;
        }
        int frame = 0;
        for (; frame < 400 && static_cast<int>(Bots().size()) < kBots; ++frame) {
            Disarm();
            world.Step(kDt);
        }
        Disarm();
        if (static_cast<int>(Bots().size()) != kBots) {
            state.SkipWithError("the battle did not reach 15 bots");
            return;
        }
        // Nobody dies, so the list stays good for the whole run.
        const std::vector<enemyLogic*> bots = Bots();
        std::vector<BotWalker*> legs;
        for (enemyLogic* bot : bots) legs.push_back(bot->GetComponent<BotWalker>());
        for (BotWalker* walker : legs) walker->SetEnabled(walking);
        for (int warm = 0; warm < 100; ++warm, ++frame) {
            if (walking) KeepWalking(bots, frame);
            world.Step(kDt);
        }
        long long walkingBotFrames = 0, frames = 0, queries = 0;
        for (BotWalker* walker : legs) queries -= walker->pathQueries();
        for (auto _ : state) {
            if (walking) KeepWalking(bots, frame);
            world.Step(kDt);
            ++frame;
            ++frames;
            for (BotWalker* walker : legs) walkingBotFrames += walker->walking();
        }
        for (BotWalker* walker : legs) queries += walker->pathQueries();
        state.counters["bots"] = static_cast<double>(bots.size());
        state.counters["walking"] =
            frames ? static_cast<double>(walkingBotFrames) / static_cast<double>(frames) : 0;
        state.counters["pathQueries/frame"] =
            frames ? static_cast<double>(queries) / static_cast<double>(frames) : 0;
        world.Clear();
    }
    cb::Prefab::ClearCache();
    cb::Prefs::Close();
}

void BM_FreeRun2FrameStandingBots(benchmark::State& state) {
    BotFrame(state, false);
}
void BM_FreeRun2FrameWalkingBots(benchmark::State& state) {
    BotFrame(state, true);
}

BENCHMARK(BM_FreeRun2FrameStandingBots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeRun2FrameWalkingBots)->Unit(benchmark::kMicrosecond);

}  // namespace
