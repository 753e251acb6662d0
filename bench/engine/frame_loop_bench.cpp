// Cost of a headless frame with many objects that each have one updating component.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace {

class Drifter : public engine::Component {
public:
    void Update() override {
        auto& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + engine::Vector3(0.01f, 0, 0) * engine::Time::DeltaTime());
    }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    engine::Scene* scene = engine::SceneManager::CreateScene("bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine::GameObject::CreateIn(*scene, "o")->AddComponent<Drifter>();
    engine.RunFrame();  // Start hooks
    for (auto _ : state)
        engine.RunFrame();
    // Inverted rate: seconds of frame per object (shown as e.g. "12ns").
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
