// Renderer frame time under llvmpipe: 5,000 sprites and 500 small meshes per frame, GL and CPU-only.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/render/sprites_meshes_scenario.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_batcher.h"

namespace {

constexpr int SPRITES = 5000;
constexpr int MESHES = 500;

/// A full frame through the GL backend into a 720 x 1280 offscreen window, waiting for the GPU each time.
void BM_FrameGL(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    settings.hidden = true;
    settings.fitToDisplay = false;
    settings.vsync = false;
    auto window = engine::Window::Open(settings);
    if (!window) {
        state.SkipWithError("no GL window");
        return;
    }
    {
        engine::Engine app;
        auto renderer = engine::Renderer::CreateGL(window.get());
        benchscene::BuildSpritesAndMeshes(*engine::SceneManager::CreateScene("bench"), SPRITES, MESHES);
        for (auto _ : state) {
            renderer->Render();
            renderer->Finish();
        }
        state.counters["drawCalls"] = renderer->Stats().drawCalls;
        state.counters["spriteBatches"] = renderer->Stats().spriteBatches;
        state.counters["items"] = renderer->Stats().items;
    }
}
BENCHMARK(BM_FrameGL)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The CPU side alone: collecting, sorting and building the sprite vertices.
void BM_CollectAndBatch(benchmark::State& state) {
    engine::Screen::SetSize(720, 1280);
    engine::Engine app;
    benchscene::BuildSpritesAndMeshes(*engine::SceneManager::CreateScene("bench"), SPRITES, MESHES);
    engine::SpriteBatcher batcher;
    for (auto _ : state) {
        std::vector<engine::CameraPass> passes = engine::Renderer::Collect();
        batcher.Clear();
        batcher.Begin(*passes.front().camera);
        for (const auto& item : passes.front().items)
            batcher.Add(item);
        benchmark::DoNotOptimize(batcher.vertices.data());
    }
    state.counters["batches"] = static_cast<double>(batcher.batches.size());
}
BENCHMARK(BM_CollectAndBatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
