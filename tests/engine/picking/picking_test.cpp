// The hit tester registry: the nearest hit wins, the first registered wins a tie, registration is once.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/picking/picking.h"
#include "tests/engine/core/engine_fixture.h"

namespace {

using engine::PointerHit;
using engine::Ray;
using engine::Vector3;

/// Answers every ray with its object at a fixed distance and counts the rays it was asked.
class FixedTester : public engine::PointerHitTester {
public:
    FixedTester(engine::GameObject* object, float distance) : object(object), distance(distance) {}
    bool Raycast(const Ray& ray, uint32_t, PointerHit& hit) override {
        ++asked;
        hit = {object, ray.GetPoint(distance), distance, nullptr};
        return true;
    }
    engine::GameObject* object;
    float distance;
    int asked = 0;
};

class PickingTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        a = Make("A");
        b = Make("B");
    }
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
};

TEST_F(PickingTest, NearestHitWinsAndTheFirstRegisteredWinsATie) {
    FixedTester far(a, 12), near(b, 8), tie(a, 8);
    for (auto* t : {&far, &near, &tie})
        engine::Picking::AddHitTester(t);
    PointerHit hit;
    ASSERT_TRUE(engine::Picking::Raycast(ray, ~0u, hit));
    EXPECT_EQ(hit.object, b);
    EXPECT_FLOAT_EQ(hit.distance, 8);
    EXPECT_TRUE(Vector3::Approximately(hit.point, {0, 0, -2}, 1e-5f));

    engine::Picking::RemoveHitTester(&near);
    ASSERT_TRUE(engine::Picking::Raycast(ray, ~0u, hit));
    EXPECT_EQ(hit.object, a);
    EXPECT_FLOAT_EQ(hit.distance, 8);
    for (auto* t : {&far, &tie})
        engine::Picking::RemoveHitTester(t);
}

TEST_F(PickingTest, ATesterIsAskedOnceHoweverOftenAddedAndNotAfterRemoval) {
    FixedTester tester(a, 5);
    engine::Picking::AddHitTester(&tester);
    engine::Picking::AddHitTester(&tester);
    PointerHit hit;
    EXPECT_TRUE(engine::Picking::Raycast(ray, ~0u, hit));
    EXPECT_EQ(tester.asked, 1);

    engine::Picking::RemoveHitTester(&tester);
    hit = {b, {1, 2, 3}, 4, nullptr};
    EXPECT_FALSE(engine::Picking::Raycast(ray, ~0u, hit));
    EXPECT_EQ(tester.asked, 1);
    EXPECT_EQ(hit.object, b);  // a miss leaves the hit as it was
    EXPECT_FLOAT_EQ(hit.distance, 4);
}

}  // namespace
