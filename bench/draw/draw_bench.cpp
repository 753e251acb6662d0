// Benchmarks of the draw puzzles, headless:
//
// BM_StrokeMeshAndRuns: a 200-point stroke into its bar mesh and capsule runs (the pure part); argument 0
//   is a scribble that turns at every point, 1 a smooth arc.
// BM_StrokeToBody: the same strokes turned into a drawn body in a level, capsule collider objects included
//   (what a player's release costs; goal under 0.2 ms).
// BM_DrawLevelSecond: one simulated second (60 frames, 50 physics steps) of the bridge level with three
//   drawn bars and the character falling onto them (goal: at most 5 ms, i.e. 200 simulated seconds per
//   wall second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/folders.h"
#include "engine/render/renderer.h"
#include "game/app/game_components.h"
#include "game/draw/capsule_chain.h"
#include "game/draw/draw_level.h"
#include "game/draw/mesh_generator.h"
#include "game/draw/mesh_item.h"

namespace {

using engine::Vector3;

/// A 200-point stroke: a scribble whose direction wobbles at every point (shape 0), or a smooth arc turning
/// 0.6 degrees per point, just above the sampler's half degree (shape 1).
std::vector<Vector3> Stroke200(int shape = 0) {
    std::vector<Vector3> points;
    for (int i = 0; i < 200; ++i) {
        const float t = static_cast<float>(i) * 0.03f;
        if (shape == 0) {
            points.emplace_back(t, 0.4f * std::sin(t * 2.1f) + 0.05f * std::sin(t * 17.0f), 0);
        } else {
            const float a = static_cast<float>(i) * 0.6f * 3.14159265f / 180;
            points.emplace_back(3 * std::sin(a), 3 * (1 - std::cos(a)), 0);
        }
    }
    return points;
}

void BM_StrokeMeshAndRuns(benchmark::State& state) {
    const std::vector<Vector3> points = Stroke200(static_cast<int>(state.range(0)));
    size_t capsules = 0;
    for (auto _ : state) {
        std::shared_ptr<engine::Mesh> mesh;
        DrawPuzzle3DGame::MeshGenerator::Generate3DLine(points, mesh, 0.15f);
        auto runs = DrawPuzzle3DGame::ComputeCapsuleRuns(points);
        capsules = runs.size();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["capsules"] = static_cast<double>(capsules);
}
BENCHMARK(BM_StrokeMeshAndRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// A headless engine with the game's components and assets, playing one draw level without a controller.
class LevelRun {
public:
    explicit LevelRun(const char* scene) : engine(std::make_unique<engine::Engine>()) {
        engine::Log::SetStderrEnabled(false);
        engine::Folders::SetAssetsFolder(std::filesystem::path(OSTRILON_SOURCE_DIR) / "assets");
        engine::Input::Install(*engine);
        if (auto text = engine::Resources::LoadText("layers.json"))
            engine::Layers::LoadFromJson(*text, nullptr);
        OstrilonGame::RegisterGameComponents();
        engine::RegisterAnimComponents();
        engine::RegisterPhysics3DComponents();
        engine->AddOwnedModule(engine::Renderer::CreateNull());
        engine::SceneManager::LoadSceneAsync(scene);
        for (int i = 0; i < 10 && !level; ++i) {
            engine->RunFrame();
            level = engine::SceneManager::FindObjectOfType<DrawPuzzle3DGame::Level>(false);
        }
        if (level) level->BeginLevel(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
            if (level) level->UpdateLevel(engine::Time::DeltaTime());
        }
    }
    void Drag(std::vector<engine::Vector2> path) {
        std::vector<engine::InputPoint> points;
        for (auto p : path)
            points.push_back(engine::InputPoint::AtWorld({p.x, p.y, 0}));
        engine::Input::Script()->Drag(std::move(points), 0.3f);
        Frames(22);
    }

    std::unique_ptr<engine::Engine> engine;
    DrawPuzzle3DGame::Level* level = nullptr;
};

void BM_StrokeToBody(benchmark::State& state) {
    LevelRun run("level_draw_1");
    if (!run.level) return state.SkipWithError("level_draw_1 did not load");
    const std::vector<Vector3> points = Stroke200(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        run.level->SetStrokeForTools(points, {-3, 4, 0});
        run.level->GenerateMesh();
        state.PauseTiming();
        // Bodies pile up otherwise; they go at the end of the next frame, outside the timing.
        for (auto* body : run.level->DrawnBodies())
            engine::Destroy(&body->GetGameObject());
        run.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StrokeToBody)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawLevelSecond(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LevelRun run("level_draw_1");
        if (!run.level) return state.SkipWithError("level_draw_1 did not load");
        run.Drag({{-2.2f, -0.85f}, {2.2f, -0.85f}});
        run.Drag({{-1.5f, 0.2f}, {-0.8f, 0.6f}, {-0.2f, 0.2f}});
        run.Drag({{0.6f, 0.4f}, {1.6f, 0.5f}});
        state.ResumeTiming();
        run.Frames(60);
    }
}
BENCHMARK(BM_DrawLevelSecond)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
