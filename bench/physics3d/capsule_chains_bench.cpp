// Benchmark: 50 strokes of 20 capsules each falling onto 10 platforms, one physics step per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/physics3d/capsule_chains_scenario.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

namespace {

constexpr int STEPS = 300;

void BM_CapsuleChainsFall(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        engine->SetTargetFrameRate(50);  // one 0.02 s physics step per frame
        engine::Scene* scene = engine::SceneManager::CreateScene("bench");
        auto scenario = physicsbench::BuildCapsuleChains(*scene, chains, 20, 10);
        engine->RunFrame();  // frame 0 takes no step
        state.ResumeTiming();
        for (int i = 0; i < STEPS; ++i)
            engine->RunFrame();
        steps += STEPS;
        state.PauseTiming();
        benchmark::DoNotOptimize(physicsbench::HashChains(scenario));
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["us_per_step"] = benchmark::Counter(
        static_cast<double>(steps) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CapsuleChainsFall)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
