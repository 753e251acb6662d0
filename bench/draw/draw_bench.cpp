// Benchmarks of the draw puzzles, headless:
//
// BM_StrokeMeshAndRuns: a 200-point stroke into its bar mesh and capsule runs (the pure part); argument 0
//   is a scribble that turns at every point, 1 a smooth arc.
// BM_StrokeToBody: the same strokes turned into a drawn body in a level, capsule collider objects included
//   (what a player's release costs; goal under 0.2 ms).
// BM_DrawLevelSecond: one simulated second (60 frames, 50 physics steps) of the bridge level with three
//   drawn bars and the character falling onto them (goal: at most 5 ms, i.e. 200 simulated seconds per
//   wall second).
// BM_BusiestLevelSecond: the same for the busiest puzzle (four bombs bursting, two fans, a spring pad, a
//   portal pair, three strokes), headless; the counter sim_s_per_wall_s is the rate (goal >= 200).
// BM_BusiestLevelFrameWindowed: one frame of that puzzle in a 720 x 1280 window on the offscreen GL
//   driver (llvmpipe), main-thread CPU time: cpu_update_ms (the frame: items, physics, animation),
//   cpu_collect_ms (our render preparation: passes, culling and sorting), cpu_outside_gl_ms (their sum;
//   goal <= 2 ms), and cpu_render_ms (the whole draw, GL driver included, for reference).
// BM_LevelStart: a draw level's start (the scene loaded, the level begun, the character dressed: ten
//   frames), headless (argument 0 = 0) or drawn in a 720 x 1280 window (1) by one GL renderer kept for the
//   whole run, as the game keeps one; argument 1 = 1 starts with the atlas pages warm (held, as the game's
//   cache keeps them after an earlier level), 0 cold (the texture cache emptied first, like the first level
//   of a run). image_decodes counts the image files decoded per start.
// BM_DrawRestartLoop: a draw level played again and again, headless: its start, three strokes and five
//   simulated seconds; sim_s_per_wall_s counts every simulated frame, the start's too (goal >= 500).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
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
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/app/game_components.h"
#include "game/core/game_system.h"
#include "game/draw/bomb_item.h"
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
    /// `text`, when given, is a level text read into the scene before the level begins; `gl` draws
    /// into that window instead of the null renderer, and only when Draw() is called.
    /// `shared`, when given, is a GL renderer that outlives the run and draws it instead.
    explicit LevelRun(const char* scene, const std::string& text = {}, engine::Window* gl = nullptr,
                      engine::Renderer* shared = nullptr)
        : engine(std::make_unique<engine::Engine>()) {
        engine::Log::SetStderrEnabled(false);
        engine::Folders::SetAssetsFolder(std::filesystem::path(OSTRILON_SOURCE_DIR) / "assets");
        engine::Input::Install(*engine);
        if (auto layers = engine::Resources::LoadText("layers.json"))
            engine::Layers::LoadFromJson(*layers, nullptr);
        OstrilonGame::RegisterGameComponents();
        engine::RegisterAnimComponents();
        engine::RegisterPhysics3DComponents();
        if (shared) {
            drawWith = shared;
        } else if (gl) {
            renderer = engine::Renderer::CreateGL(gl);
        } else {
            engine->AddOwnedModule(engine::Renderer::CreateNull());
        }
        if (!text.empty()) OstrilonGame::GameSystem::Instance().InitEditorItems();
        engine::SceneManager::LoadSceneAsync(scene);
        for (int i = 0; i < 10 && !level; ++i) {
            engine->RunFrame();
            level = engine::SceneManager::FindObjectOfType<DrawPuzzle3DGame::Level>(false);
        }
        if (level && !text.empty()) level->LoadLevelData(text);
        if (level) level->BeginLevel(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
            if (level) level->UpdateLevel(engine::Time::DeltaTime());
            if (drawWith) {
                drawWith->Render();
                drawWith->Finish();
            }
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
    std::unique_ptr<engine::Renderer> renderer;
    engine::Renderer* drawWith = nullptr;
    DrawPuzzle3DGame::Level* level = nullptr;
};

/// A hidden 720 x 1280 window on the offscreen driver; nullptr when no GL context can be had.
std::unique_ptr<engine::Window> OpenBenchWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    settings.hidden = true;
    settings.fitToDisplay = false;
    settings.vsync = false;
    settings.width = 720;
    settings.height = 1280;
    return engine::Window::Open(settings);
}

/// The busiest puzzle: two stacks of bombs that burst on each other over the strokes, two fans, a spring
/// pad between them, a portal pair, and the shelves under the slides.
const char* const BUSIEST =
    "0\n"
    "0 1.2 0\n"
    "PlatformRectangle -2.4 -1.5 0 1.6 0.5 0 0 0\n"
    "PlatformRectangle 2.4 -1.5 0 1.6 0.5 0 0 0\n"
    "Fan -2.6 -7 0 4 0 0 0\n"
    "Fan 2.6 -7 0 4 0 0 0\n"
    "Bouncing 0 -6.9 0 1.6 0 0 0\n"
    "Portal -1.2 -4 0 1.2 2.5 0 0 0 0 0 0 0\n"
    "Bomb -0.6 4.5 0 0 0 0\n"
    "Bomb -0.6 5.6 0 0 0 0\n"
    "Bomb 2.6 3.5 0 0 0 0\n"
    "Bomb 2.6 4.6 0 0 0 0\n";

/// The three strokes: a roof over the character and two slides off it.
void DrawBusiestStrokes(LevelRun& run) {
    run.Drag({{-1.1f, 2.9f}, {0, 3.3f}, {1.1f, 2.9f}});
    run.Drag({{-3.2f, 1.4f}, {-1.9f, 0.7f}});
    run.Drag({{1.9f, 0.7f}, {3.2f, 1.4f}});
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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

/// Bombs of the level that have burst.
int BurstBombs(const DrawPuzzle3DGame::Level& level) {
    std::vector<DrawPuzzle3DGame::BombItem*> bombs;
    level.GetGameObject().GetComponentsInChildren(bombs, true);
    return static_cast<int>(std::count_if(bombs.begin(), bombs.end(),
                                          [](const auto* b) { return !b->GetGameObject().ActiveSelf(); }));
}

void BM_BusiestLevelSecond(benchmark::State& state) {
    double simulated = 0;
    int burst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelRun run("DrawCustom", BUSIEST);
        if (!run.level) return state.SkipWithError("DrawCustom did not load");
        DrawBusiestStrokes(run);
        state.ResumeTiming();
        run.Frames(60);
        simulated += 1;
        state.PauseTiming();
        burst = BurstBombs(*run.level);
        state.ResumeTiming();
    }
    state.counters["bombs_burst"] = burst;
    // Simulated seconds per wall second.
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusiestLevelSecond)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BusiestLevelFrameWindowed(benchmark::State& state) {
    auto window = OpenBenchWindow();
    if (!window) return state.SkipWithError("no GL window");
    {
        LevelRun run("DrawCustom", BUSIEST, window.get());
        if (!run.level || !run.renderer) return state.SkipWithError("DrawCustom or the GL renderer failed");
        DrawBusiestStrokes(run);
        double update = 0, collect = 0, render = 0;
        int frames = 0;
        for (auto _ : state) {
            // The first four seconds after the strokes: bombs bursting, bodies flying, the fans blowing.
            const double t0 = ThreadCpuSeconds();
            run.engine->RunFrame();
            run.level->UpdateLevel(engine::Time::DeltaTime());
            const double t1 = ThreadCpuSeconds();
            benchmark::DoNotOptimize(engine::Renderer::Collect());
            const double t2 = ThreadCpuSeconds();
            run.renderer->Render();
            run.renderer->Finish();
            const double t3 = ThreadCpuSeconds();
            update += t1 - t0;
            collect += t2 - t1;
            render += t3 - t2;
            ++frames;
        }
        const double n = frames > 0 ? frames : 1;
        state.counters["cpu_update_ms"] = update / n * 1e3;
        state.counters["cpu_collect_ms"] = collect / n * 1e3;
        state.counters["cpu_outside_gl_ms"] = (update + collect) / n * 1e3;
        state.counters["cpu_render_ms"] = render / n * 1e3;
        state.counters["drawCalls"] = run.renderer->Stats().drawCalls;
    }
}
BENCHMARK(BM_BusiestLevelFrameWindowed)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();

/// Empties the texture cache of sheets nobody holds, so the next start decodes them again.
void ForgetSheets() {
    engine::Texture2D::UnloadUnused();
}

/// Image files decoded so far in this process.
double ImageDecodes() {
    return static_cast<double>(engine::Texture2D::FileDecodes());
}

void BM_LevelStart(benchmark::State& state) {
    const bool gl = state.range(0) != 0, warm = state.range(1) != 0;
    std::unique_ptr<engine::Window> window = gl ? OpenBenchWindow() : nullptr;
    if (gl && !window) return state.SkipWithError("no GL window");
    std::unique_ptr<engine::Renderer> renderer = gl ? engine::Renderer::CreateGL(window.get()) : nullptr;
    // Each run has its own engine, whose end empties the texture cache of what nobody holds; the game keeps
    // one engine, so warm sheets are held here, as an earlier level leaves them in the game's cache.
    std::vector<std::shared_ptr<engine::Texture2D>> held;
    if (warm) {
        for (const char* page :
             {"Art/atlases/emoji_0.png", "Art/atlases/emoji_1.png", "Art/atlases/emoji_2.png",
              "Art/atlases/ui_0.png", "Art/atlases/inline_0.png"})
            held.push_back(engine::Texture2D::Load(page));
        LevelRun("level_draw_1", {}, nullptr, renderer.get()).Frames(10);
    }
    const double decodesBefore = ImageDecodes();
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            ForgetSheets();
            state.ResumeTiming();
        }
        LevelRun run("level_draw_1", {}, nullptr, renderer.get());
        if (!run.level) return state.SkipWithError("level_draw_1 did not load");
        run.Frames(10);
        state.PauseTiming();
        run.engine.reset();  // the level's objects go outside the timing
        state.ResumeTiming();
    }
    state.counters["image_decodes"] =
        benchmark::Counter(ImageDecodes() - decodesBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelStart)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"gl", "warm"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->UseRealTime();

void BM_DrawRestartLoop(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        LevelRun run("level_draw_1");
        if (!run.level) return state.SkipWithError("level_draw_1 did not load");
        run.Drag({{-2.2f, -0.85f}, {2.2f, -0.85f}});
        run.Drag({{-1.5f, 0.2f}, {-0.8f, 0.6f}, {-0.2f, 0.2f}});
        run.Drag({{0.6f, 0.4f}, {1.6f, 0.5f}});
        run.Frames(300);
        simulated += static_cast<double>(engine::Time::FrameCount()) / 60.0;
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawRestartLoop)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
