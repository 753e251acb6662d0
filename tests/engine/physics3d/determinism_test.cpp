// Determinism: the shared capsule-chain scenario gives bit-identical placements, at rest: the same on two
// runs in one process and the same as the hash pinned for this compiler and processor.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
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

// The placement hash of the scenario below with Debian 12's Bullet 3.24, measured per compiler: GCC 12 and
// clang 14, Debug with sanitizers and RelWithDebInfo alike. A change to the physics that moves any body
// changes it; measure again on each compiler and update it together with that change.
// Pinned for x86-64 only: on arm64 Bullet as Debian builds it and the C library's maths differ in the last
// bits (scripts/check_arm64.sh), so there only the two runs are compared.
std::optional<uint64_t> PinnedHash() {
#if defined(__x86_64__) && defined(__clang__)
    return 4258043381925312394ull;
#elif defined(__x86_64__) && defined(__GNUC__)
    return 4258043381925312394ull;
#else
    return std::nullopt;  // not measured: only the two runs are compared
#endif
}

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
    if (auto pinned = PinnedHash()) {
        EXPECT_EQ(first.hash, *pinned);
    }
    // Kept in the test report so runs of one binary in separate processes can be compared too.
    ::testing::Test::RecordProperty("hash", std::to_string(first.hash));
    // The strokes fell onto their platforms (the lowest piece lies on a top, none below) and stopped moving.
    EXPECT_GT(first.lowest, physicsbench::PLATFORM_HALF_HEIGHT);
    EXPECT_LT(first.lowest, physicsbench::PLATFORM_HALF_HEIGHT + 2 * physicsbench::CAPSULE_RADIUS);
    EXPECT_LT(first.fastest, 0.1f);
}

}  // namespace
}  // namespace enginetest
