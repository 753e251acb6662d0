// Benchmark: strokes of 20 capsules each falling onto 10 platforms, one physics step per frame, through the
// engine and through raw Bullet building the identical world.
//
// BM_CapsuleChainsEngineVsRaw runs both, alternating which goes first, and checks they end on the same
// hash; its counters are the median milliseconds per step of each and the median of the per-run ratios
// engine / raw. The engine's figure is whole frames (the frame loop around the step included). The second
// argument puts collision listeners into the engine's scene (none, one platform, every stroke); they
// change nothing in the simulation, only the notices the engine gathers and delivers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/physics3d/capsule_chains_scenario.h"
#include "bench/physics3d/raw_capsule_chains.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/internal/physics_world3d.h"

namespace {

constexpr int STEPS = 300;
constexpr int CAPSULES = 20;
constexpr int PLATFORMS = 10;
constexpr float STEP = 0.02f;

using Clock = std::chrono::steady_clock;

struct Run {
    double msPerStep = 0;
    uint64_t hash = 0;
};

double MsPerStep(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count() / STEPS;
}

/// Which objects carry a collision listener: none, the first platform, or every stroke.
enum Listeners { NO_LISTENERS, ONE_PLATFORM, EVERY_STROKE };

// Counts what it hears, so the notices are built and delivered as a game's listener would have them.
class NoticeCount : public engine::Component, public engine::CollisionListener3D {
public:
    void OnCollisionEnter(const engine::Collision& c) override { heard += c.contacts.size(); }
    void OnCollisionStay(const engine::Collision& c) override { heard += c.contacts.size(); }
    void OnCollisionExit(const engine::Collision&) override { ++heard; }
    size_t heard = 0;
};

// The scene is built and brought into the physics world before the clock starts.
class EngineRun {
public:
    explicit EngineRun(int chains, Listeners listeners = NO_LISTENERS)
        : engine(std::make_unique<engine::Engine>()) {
        engine->SetTargetFrameRate(50);  // one 0.02 s physics step per frame
        engine::Scene* scene = engine::SceneManager::CreateScene("bench");
        scenario = physicsbench::BuildCapsuleChains(*scene, chains, CAPSULES, PLATFORMS);
        if (listeners == ONE_PLATFORM) scene->RootObjects().front()->AddComponent<NoticeCount>();
        if (listeners == EVERY_STROKE) {
            for (engine::Rigidbody* body : scenario.chains)
                body->GetGameObject().AddComponent<NoticeCount>();
        }
        engine->RunFrame();  // frame 0 takes no step
        engine::PhysicsWorld3D::Get()->Sync();
    }
    void Steps() {
        for (int i = 0; i < STEPS; ++i)
            engine->RunFrame();
    }
    uint64_t Hash() const { return physicsbench::HashChains(scenario); }

private:
    std::unique_ptr<engine::Engine> engine;
    physicsbench::CapsuleChains scenario;
};

class RawRun {
public:
    explicit RawRun(int chains, Listeners = NO_LISTENERS) : world(chains, CAPSULES, PLATFORMS) {}
    void Steps() {
        for (int i = 0; i < STEPS; ++i) {
            world.Step(STEP);
            benchmark::DoNotOptimize(world.TouchingPoints());
        }
    }
    uint64_t Hash() const { return world.Hash(); }

private:
    physicsbench::RawCapsuleChains world;
};

template <typename World>
Run Timed(int chains, Listeners listeners) {
    World world(chains, listeners);
    const auto start = Clock::now();
    world.Steps();
    const auto elapsed = Clock::now() - start;
    return {MsPerStep(elapsed), world.Hash()};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void BM_CapsuleChainsEngineVsRaw(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    const auto listeners = static_cast<Listeners>(state.range(1));
    std::vector<double> engineMs;
    std::vector<double> rawMs;
    std::vector<double> ratios;
    bool engineFirst = false;
    for (auto _ : state) {
        Run e;
        Run r;
        if (engineFirst) {
            e = Timed<EngineRun>(chains, listeners);
            r = Timed<RawRun>(chains, listeners);
        } else {
            r = Timed<RawRun>(chains, listeners);
            e = Timed<EngineRun>(chains, listeners);
        }
        engineFirst = !engineFirst;
        if (e.hash != r.hash) {
            state.SkipWithError(
                ("final hashes differ: engine " + std::to_string(e.hash) + ", raw " + std::to_string(r.hash))
                    .c_str());
            return;
        }
        engineMs.push_back(e.msPerStep);
        rawMs.push_back(r.msPerStep);
        ratios.push_back(e.msPerStep / r.msPerStep);
    }
    state.counters["engine_ms_per_step"] = Median(engineMs);
    state.counters["raw_ms_per_step"] = Median(rawMs);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_CapsuleChainsEngineVsRaw)
    ->ArgNames({"chains", "listeners"})
    ->Args({50, NO_LISTENERS})
    ->Args({50, ONE_PLATFORM})
    ->Args({50, EVERY_STROKE})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapsuleChainsEngineVsRaw)
    ->ArgNames({"chains", "listeners"})
    ->Args({10, NO_LISTENERS})
    ->Args({25, NO_LISTENERS})
    ->Args({100, NO_LISTENERS})
    ->Args({200, NO_LISTENERS})
    ->Args({10, EVERY_STROKE})
    ->Args({25, EVERY_STROKE})
    ->Args({100, EVERY_STROKE})
    ->Args({200, EVERY_STROKE})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// One side alone, for profiling either.
template <typename World>
void BM_CapsuleChainsOne(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    const auto listeners = static_cast<Listeners>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(chains, listeners);
        state.ResumeTiming();
        world->Steps();
        state.PauseTiming();
        benchmark::DoNotOptimize(world->Hash());
        world.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations() * STEPS) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_CapsuleChainsOne, EngineRun)
    ->ArgNames({"chains", "listeners"})
    ->Args({50, NO_LISTENERS})
    ->Args({50, EVERY_STROKE})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CapsuleChainsOne, RawRun)
    ->ArgNames({"chains", "listeners"})
    ->Args({50, NO_LISTENERS})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
