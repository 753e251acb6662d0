// 2D physics components read from data files: every serialised field reaches the world.
#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "tests/engine/physics2d/physics2d_fixture.h"

namespace enginetest {
namespace {

class Physics2DDataTest : public Physics2DFixture {};

TEST_F(Physics2DDataTest, TemplateFieldsConfigureBodiesAndColliders) {
    engine::RegisterPhysics2DComponents();
    engine::LoadError error;
    auto t = engine::Template::Parse(R"({"name": "Cart", "position": [0, 4], "components": [
        {"type": "Rigidbody2D", "bodyType": "KINEMATIC", "mass": 2, "gravityScale": 0.5},
        {"type": "BoxCollider2D", "size": [2, 1], "offset": [1, 0]},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]], "isTrigger": true}],
      "children": [{"name": "Wheel", "position": [0, -1],
                    "components": [{"type": "CircleCollider2D", "radius": 0.25}]},
                   {"name": "Rail", "components": [{"type": "EdgeCollider2D", "points": [[-3, -2], [3, -2]]}]}]})",
                                     "cart.json", &error);
    ASSERT_NE(t, nullptr) << error.Message();
    engine::GameObject* cart = engine::Instantiate(*t);
    ASSERT_NE(cart, nullptr);
    auto* body = cart->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body->BodyType(), engine::BodyType2D::KINEMATIC);
    EXPECT_FLOAT_EQ(body->Mass(), 2);
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
    EXPECT_TRUE(cart->GetComponent<engine::PolygonCollider2D>()->IsTrigger());
    Steps(1);
    using engine::Physics2D;
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 4}).size(), 1u);     // box, offset right
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 4.2f}).size(), 2u);  // box and the triangle
    EXPECT_TRUE(Physics2D::OverlapPoint({0.2f, 4.2f}, Physics2D::ALL_LAYERS, false).size() == 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2.8f}).size(), 1u);  // the wheel
    engine::RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast({2.5f, 0}, {0, 1}, hit, 10));  // the rail, from below
    EXPECT_NEAR(hit.point.y, 2, 1e-4f);
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(Physics2DDataTest, PolygonPointsTooFarForBox2DAreLeftOutInsteadOfAborting) {
    engine::RegisterPhysics2DComponents();
    engine::LoadError error;
    auto t = engine::Template::Parse(R"({"name": "Cart", "components": [{"type": "Rigidbody2D"},
        {"type": "PolygonCollider2D", "points": [[5, 0], [1, 0], [333333333333333333333333333330, 1]]},
        {"type": "BoxCollider2D", "size": [2, 1]}]})",
                                     "far.json", &error);
    ASSERT_NE(t, nullptr) << error.Message();
    ASSERT_NE(engine::Instantiate(*t), nullptr);
    Steps(3);  // the polygon's piece is left out; the box still collides
}

}  // namespace
}  // namespace enginetest
