// Renderer CPU costs: resolving a world into camera passes, and filling the 2D draw list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"

namespace {

// A prison-sized scene: `count` meshes on a grid, a main view, a weapon overlay and a minimap.
void BM_BuildScene(benchmark::State& state) {
    cb::World world;
    cb::Screen::SetSize(1280, 720);
    auto material = std::make_shared<cb::Material>("Wall", cb::Color(0.6f, 0.6f, 0.6f));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        cb::GameObject* o = cb::GameObject::Create(world, "Mesh" + std::to_string(i));
        o->transform->SetPosition(
            {static_cast<float>(i % 50) * 2.0f - 50.0f, 0.5f, static_cast<float>(i / 50) * 2.0f});
        auto* r = o->AddComponent<cb::MeshRenderer>();
        r->material = material;
    }
    for (float depth : {0.0f, 1.0f, 2.0f}) {
        cb::GameObject* c = cb::GameObject::Create(world, "Cam");
        c->transform->SetPosition({0, 5, -20});
        c->AddComponent<cb::Camera>()->depth = depth;
    }
    for (auto _ : state) {
        cb::RenderFrame frame = cb::RenderSystem::BuildScene(1280, 720);
        benchmark::DoNotOptimize(frame.passes.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildScene)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A full interface: 60 labels of 24 characters (the chat, the player list, the HUD), glyphs warm.
void BM_LabelsInto2DList(benchmark::State& state) {
    cb::DrawList2D list;
    cb::TextStyle style;
    style.size = 22;
    style.font = cb::Font::Default().get();
    style.shadowColor = cb::Color(0, 0, 0, 0.5f);
    for (auto _ : state) {
        list.Begin(1280, 720);
        for (int i = 0; i < 60; ++i)
            list.DrawText(cb::Rect(20, static_cast<float>(i * 12), 400, 24), "Robber 12 opened a door",
                          style);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_LabelsInto2DList)->Unit(benchmark::kMicrosecond);

// 300 sliced buttons and panels, as a busy menu draws them.
void BM_SlicedSpritesInto2DList(benchmark::State& state) {
    const cb::Sprite* button = cb::SpriteAtlas::Main()->Find("Button");
    if (!button) {
        state.SkipWithError("the sprite atlas is missing");
        return;
    }
    cb::DrawList2D list;
    for (auto _ : state) {
        list.Begin(1280, 720);
        for (int i = 0; i < 300; ++i)
            list.DrawSprite(
                cb::Rect(static_cast<float>(i % 20) * 60, static_cast<float>(i / 20) * 40, 200, 64), *button);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_SlicedSpritesInto2DList)->Unit(benchmark::kMicrosecond);

}  // namespace
