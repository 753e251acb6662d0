// 2D colliders: triggers, contact points, compounds, polygons and edges, queries and the layer matrix.
#include <gtest/gtest.h>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace enginetest {
namespace {

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Rigidbody2D;
using engine::Vector2;

class Collider2DTest : public Physics2DFixture {};

TEST_F(Collider2DTest, BodyPassingThroughATriggerEntersAndLeavesOnceAndStaysInBetween) {
    auto* zone = Box("Zone", {0, 0}, {4, 1}, false);
    zone->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* zoneEars = zone->AddComponent<NoticeCounter2D>();
    auto* ball = Ball("Ball", {0, 3}, 0.25f, true);
    auto* ballEars = ball->AddComponent<NoticeCounter2D>();
    Steps(100);
    ASSERT_LT(Y(ball), -2.0f);
    for (NoticeCounter2D* ears : {zoneEars, ballEars}) {
        EXPECT_EQ(ears->triggerEnter, 1);
        EXPECT_EQ(ears->triggerExit, 1);
        EXPECT_GE(ears->triggerStay, 3);
        EXPECT_EQ(ears->enter, 0);
    }
}

TEST_F(Collider2DTest, CollisionEnterCarriesContactPointsAndBothColliders) {
    auto* floor = Floor();
    auto* ball = Ball("Ball", {0, 2}, 0.5f, true);
    auto* ears = ball->AddComponent<NoticeCounter2D>();
    Steps(60);
    ASSERT_EQ(ears->enter, 1);
    const engine::Collision2D& c = ears->lastEnter;
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.thisCollider, ball->GetComponent<engine::Collider2D>());
    EXPECT_EQ(c.collider, floor->GetComponent<engine::Collider2D>());
    ASSERT_EQ(c.contacts.size(), 1u);
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(c.contacts[0].point.x, 0.0f, 0.02f);
    EXPECT_GT(c.contacts[0].normal.y, 0.99f);  // from the floor towards the ball
    EXPECT_GT(c.relativeVelocity.y, 4.0f);     // the floor comes up at the falling ball
}

TEST_F(Collider2DTest, CompoundBodyOfTwoChildrenReportsWhichChildWasHit) {
    Floor();
    auto* body = Make("Body");
    body->GetTransform().SetPosition({0, 3, 0});
    auto* head = Make("head", body);
    head->GetTransform().SetLocalPosition({0, 1, 0});
    head->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* foot = Make("foot", body);
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    foot->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.5f});
    auto* rb = body->AddComponent<Rigidbody2D>();
    auto* ears = body->AddComponent<NoticeCounter2D>();
    Steps(100);
    ASSERT_GE(ears->enter, 1);
    EXPECT_EQ(ears->lastEnter.thisCollider->GetGameObject().Name(), "foot");
    EXPECT_NEAR(Y(head) - Y(foot), 2.0f, 1e-3f);
    EXPECT_NEAR(Y(foot), 0.25f, 0.02f);
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast({0, 10}, {0, -1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "head");
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(Collider2DTest, RaysSkipLayersOutsideTheMaskAndStopAtTheirDistance) {
    auto* near = Box("Near", {5, 0}, {1, 1}, false);
    near->SetLayer(8);
    auto* far = Box("Far", {10, 0}, {1, 1}, false);
    auto* ghost = Box("Ghost", {2, 0}, {1, 1}, false);
    ghost->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    struct Case {
        const char* what;
        uint32_t mask;
        float distance;
        bool triggers;
        engine::GameObject* expected;
    };
    const Case cases[] = {
        {"everything", Physics2D::ALL_LAYERS, 100, true, ghost},
        {"no triggers", Physics2D::ALL_LAYERS, 100, false, near},
        {"layer 8 masked out", ~(1u << 8), 100, false, far},
        {"too short", ~(1u << 8), 9, false, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit2D hit;
        const bool got = Physics2D::Raycast({0, 0}, {1, 0}, hit, c.distance, c.mask, c.triggers);
        EXPECT_EQ(got ? hit.gameObject : nullptr, c.expected) << c.what;
        if (got) {
            EXPECT_NEAR(hit.distance, hit.gameObject->GetTransform().Position().x - 0.5f, 1e-3f) << c.what;
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f) << c.what;
        }
    }
}

TEST_F(Collider2DTest, OverlapCircleFindsAllCollidersWithinItByLayer) {
    auto* a = Box("A", {1, 0}, {1, 1}, false);
    auto* b = Ball("B", {0, 1.2f}, 0.5f, true);
    b->SetLayer(9);
    Box("Far", {5, 0}, {1, 1}, false);
    auto hits = Physics2D::OverlapCircle({0, 0}, 0.75f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->GetGameObject(), a);
    EXPECT_EQ(&hits[1]->GetGameObject(), b);
    hits = Physics2D::OverlapCircle({0, 0}, 0.75f, 1u << 9);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->GetGameObject(), b);
}

TEST_F(Collider2DTest, ConcavePolygonsAndEdgesHaveTheirOwnOutline) {
    // An L: the notch at the top right is outside it.
    auto* l = Make("L");
    l->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    l->GetTransform().SetPosition({10, 0, 0});
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (const Case& c : {Case{{10.5f, 1.5f}, true}, Case{{11.5f, 0.5f}, true}, Case{{11.5f, 1.5f}, false}})
        EXPECT_EQ(Physics2D::OverlapPoint(c.point).size(), c.inside ? 1u : 0u)
            << c.point.x << "," << c.point.y;
    // A ball rolls down a ramp made of an edge chain and on along its flat part.
    auto* ramp = Make("Ramp");
    ramp->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-4, 3}, {0, 0}, {60, 0}});
    auto* ball = Ball("Ball", {-3, 3.5f}, 0.25f, true);
    Steps(100);
    EXPECT_GT(ball->GetTransform().Position().x, 0.5f);
    EXPECT_NEAR(Y(ball), 0.25f, 0.02f);
}

TEST_F(Collider2DTest, IgnoredLayerPairsPassThroughEachOther) {
    auto* floor = Floor();
    floor->SetLayer(9);
    auto* box = Box("Box", {0, 2}, {1, 1}, true);
    box->SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Steps(60);
    EXPECT_LT(Y(box), -1.0f);
    Physics2D::IgnoreLayerCollision(8, 9, false);
    auto* second = Box("Second", {5, 2}, {1, 1}, true);
    second->SetLayer(8);
    Steps(100);
    EXPECT_NEAR(Y(second), 0.5f, 0.02f);
}

TEST_F(Collider2DTest, RotatedAndScaledObjectsTurnAndScaleTheirShapes) {
    auto* bar = Box("Bar", {0, 0}, {1, 1}, false);
    bar->GetTransform().SetLocalScale({4, 0.5f, 1});
    bar->GetTransform().SetEulerAngles({0, 0, 90});  // now 4 tall and 0.5 wide
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.9f}).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapPoint({1.9f, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapPoint({0.3f, 0}).empty());
}

}  // namespace
}  // namespace enginetest
