// Determinism: the shared capsule-chain scenario run twice gives bit-identical placements, at rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/physics3d/capsule_chains_scenario.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

namespace enginetest {
namespace {

struct Outcome {
    uint64_t hash = 0;
    float lowest = 0;
    float fastest = 0;
};

Outcome RunScenario() {
    auto engine = std::make_unique<engine::Engine>();
    engine->SetTargetFrameRate(50);
    engine::Scene* scene = engine::SceneManager::CreateScene("chains");
    auto scenario = physicsbench::BuildCapsuleChains(*scene, 20, 20, 10);
    for (int i = 0; i < 301; ++i)  // frame 0 takes no step: 300 steps
        engine->RunFrame();
    Outcome out;
    out.hash = physicsbench::HashChains(scenario);
    out.lowest = 1e9f;
    for (engine::Rigidbody* body : scenario.chains) {
        out.fastest = std::max(out.fastest, body->Velocity().Magnitude());
        for (size_t i = 0; i < body->GetGameObject().ChildCount(); ++i) {
            const auto* piece = body->GetGameObject().Child(i);
            out.lowest = std::min(out.lowest, piece->GetTransform().Position().y);
        }
    }
    return out;
}

TEST(Physics3DDeterminismTest, CapsuleChainsGiveTheSameHashOnEveryRunAndComeToRest) {
    const Outcome first = RunScenario();
    const Outcome second = RunScenario();
    EXPECT_EQ(first.hash, second.hash);
    // Kept in the test report so runs of one binary in separate processes can be compared too.
    ::testing::Test::RecordProperty("hash", std::to_string(first.hash));
    // The strokes fell onto their platforms (the lowest piece lies on a top, none below) and stopped moving.
    EXPECT_GT(first.lowest, physicsbench::PLATFORM_HALF_HEIGHT);
    EXPECT_LT(first.lowest, physicsbench::PLATFORM_HALF_HEIGHT + 2 * physicsbench::CAPSULE_RADIUS);
    EXPECT_LT(first.fastest, 0.1f);
}

}  // namespace
}  // namespace enginetest
