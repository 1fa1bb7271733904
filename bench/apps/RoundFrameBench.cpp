// A full prison round's render frame: the shipped arena scene with the local player and fifteen
// avatars in the yard, resolved into camera passes (CPU) and drawn through the game's GL renderer
// (needs a display, e.g. xvfb-run). The surface pictures off and on in the same run give the cost
// of the textured look against the plain colours it replaced.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "Client.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The round as a player in the yard sees it once everyone is in.
class RoundScene {
  public:
    RoundScene() {
        cb::Prefs::UseMemory();
        cb::Screen::SetSize(kWidth, kHeight);
        cb::client::RegisterGameTypes();
        std::string error;
        ok_ = world_.LoadSceneNow("ZTScene1_1", &error);
        if (!ok_) return;
        world_.Step(1.0f / 60);
        if (cb::GameObject* lobby = world_.Find("UI Root/Panel(Lobby)")) lobby->SetActive(false);
        if (cb::GameObject* player = world_.Find("ExampleCharacter"))
            player->transform->SetPosition({0.0f, 1.1f, 8.0f});
        cb::Prefab avatar = cb::Prefab::Load("ZTRobberAvatar");
        for (int i = 0; avatar && i < 15; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 15.0f;
            cb::Object::Instantiate(avatar, {12.0f * std::cos(a), 1.0f, 24.0f + 12.0f * std::sin(a)},
                                    cb::Quaternion::identity());
        }
        world_.Step(1.0f / 60);
    }
    ~RoundScene() {
        world_.Clear();
        cb::Prefs::Close();
    }
    bool ok() const { return ok_; }

  private:
    cb::World world_;
    bool ok_ = false;
};

void SetSurfaces(const benchmark::State& state) {
    cb::RenderSettings::current().surfaces = state.range(0) != 0;
}

void BM_RoundFrameResolve(benchmark::State& state) {
    RoundScene scene;
    if (!scene.ok()) return state.SkipWithError("the round scene does not load");
    SetSurfaces(state);
    std::size_t meshes = 0;
    for (auto _ : state) {
        cb::RenderFrame frame = cb::RenderSystem::BuildScene(kWidth, kHeight);
        meshes = 0;
        for (const auto& pass : frame.passes) meshes += pass.meshes.size();
        benchmark::DoNotOptimize(frame.passes.data());
    }
    state.counters["meshes"] = static_cast<double>(meshes);
}
BENCHMARK(BM_RoundFrameResolve)->ArgName("surfaces")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RoundFrameDraw(benchmark::State& state) {
    std::string error;
    auto gl = cb::OffscreenRenderer::Create(kWidth, kHeight, &error);
    if (!gl) return state.SkipWithError(("no GL renderer: " + error).c_str());
    RoundScene scene;
    if (!scene.ok()) return state.SkipWithError("the round scene does not load");
    SetSurfaces(state);
    cb::RenderFrame frame = cb::RenderSystem::BuildScene(kWidth, kHeight);
    gl->DrawAndFinish(frame);  // uploads the meshes and the surface pictures once
    for (auto _ : state) gl->DrawAndFinish(frame);
}
// Wall time: the drawing happens in the GL driver, not on the calling thread alone.
BENCHMARK(BM_RoundFrameDraw)
    ->ArgName("surfaces")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
