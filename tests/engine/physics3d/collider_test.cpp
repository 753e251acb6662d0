// Colliders: triggers and their notices, contact points, compounds, capsule axes, layers and switching off.
#include <gtest/gtest.h>

#include "engine/core/internal/lifecycle.h"
#include "engine/core/layers.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::CapsuleCollider;
using engine::Physics3D;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;

class ColliderTest : public Physics3DFixture {};

TEST_F(ColliderTest, BodyPassingThroughATriggerEntersAndLeavesOnceAndStaysInBetween) {
    auto* zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, false);
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* zoneEars = zone->AddComponent<NoticeCounter>();
    auto* ball = Ball("Ball", {0, 3, 0}, 0.25f, true);
    auto* ballEars = ball->AddComponent<NoticeCounter>();
    Steps(100);
    ASSERT_LT(Y(ball), -2.0f);  // fell right through
    for (NoticeCounter* ears : {zoneEars, ballEars}) {
        EXPECT_EQ(ears->triggerEnter, 1);
        EXPECT_EQ(ears->triggerExit, 1);
        EXPECT_GE(ears->triggerStay, 3);
        EXPECT_EQ(ears->enter, 0);  // a trigger is never a collision
    }
    EXPECT_EQ(zoneEars->lastOther, "Ball");
    EXPECT_EQ(ballEars->lastOther, "Zone");
}

TEST_F(ColliderTest, StayRepeatsEveryStepWhileInsideEvenAsleep) {
    auto* zone = Box("Zone", {0, 0.5f, 0}, {4, 1, 4}, false);
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* ears = zone->AddComponent<NoticeCounter>();
    Floor();
    Ball("Ball", {0, 0.25f, 0}, 0.25f, true);
    Steps(200);
    const int stays = ears->triggerStay;
    Steps(10);
    EXPECT_EQ(ears->triggerEnter, 1);
    EXPECT_EQ(ears->triggerStay, stays + 10);
    EXPECT_EQ(ears->triggerExit, 0);
}

/// Destroys whatever enters its trigger, or switches its own trigger off, in the notice itself.
class Trap : public engine::Component, public engine::CollisionListener3D {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        ++entered;
        if (destroy) {
            engine::Destroy(&other.GetGameObject());
        } else {
            GetComponent<engine::Collider>()->SetEnabled(false);
        }
    }
    void OnTriggerExit(engine::Collider&) override { ++left; }
    bool destroy = true;
    int entered = 0, left = 0;
};

TEST_F(ColliderTest, ListenersMayDestroyOrSwitchOffCollidersInTheirNotices) {
    auto* pit = Box("Pit", {0, 0, 0}, {4, 1, 4}, false);
    pit->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* pitTrap = pit->AddComponent<Trap>();
    auto* gate = Box("Gate", {10, 0, 0}, {4, 1, 4}, false);
    gate->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* gateTrap = gate->AddComponent<Trap>();
    gateTrap->destroy = false;
    engine::Handle<engine::GameObject> doomed = Ball("Doomed", {0, 2, 0}, 0.25f, true);
    auto* passer = Ball("Passer", {10, 2, 0}, 0.25f, true);
    Steps(100);
    EXPECT_EQ(pitTrap->entered, 1);
    EXPECT_EQ(pitTrap->left, 0);  // the other side is gone: nobody to tell
    EXPECT_EQ(doomed.Get(), nullptr);
    // A trigger switched off lets the ball go with one exit.
    EXPECT_EQ(gateTrap->entered, 1);
    EXPECT_EQ(gateTrap->left, 1);
    EXPECT_LT(Y(passer), -2.0f);
}

TEST_F(ColliderTest, CollisionEnterCarriesContactPointsAndBothColliders) {
    auto* floor = Floor();
    auto* ball = Ball("Ball", {0, 2, 0}, 0.5f, true);
    auto* ears = ball->AddComponent<NoticeCounter>();
    Steps(60);
    ASSERT_EQ(ears->enter, 1);
    const engine::Collision& c = ears->lastEnter;
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.thisCollider, ball->GetComponent<engine::Collider>());
    EXPECT_EQ(c.collider, floor->GetComponent<engine::Collider>());
    ASSERT_FALSE(c.contacts.empty());
    for (const engine::ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_NEAR(p.point.x, 0.0f, 0.05f);
        EXPECT_GT(p.normal.y, 0.99f);  // from the floor towards the ball
        EXPECT_EQ(p.thisCollider, c.thisCollider);
    }
    EXPECT_GT(c.relativeVelocity.y, 4.0f);  // the floor comes up at the falling ball
    EXPECT_GE(ears->stay, 1);
}

TEST_F(ColliderTest, CompoundBodyOfTwoChildrenReportsWhichChildWasHit) {
    Floor();
    auto* body = Make("Body");
    body->GetTransform().SetPosition({0, 3, 0});
    auto* head = Make("head", body);
    head->GetTransform().SetLocalPosition({0, 1, 0});
    head->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* foot = Make("foot", body);
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    foot->AddComponent<engine::BoxCollider>()->SetSize({2, 0.5f, 2});
    auto* rb = body->AddComponent<Rigidbody>();
    auto* ears = body->AddComponent<NoticeCounter>();
    Steps(100);
    ASSERT_GE(ears->enter, 1);
    EXPECT_EQ(ears->lastEnter.thisCollider->GetGameObject().Name(), "foot");
    // One rigid whole: the head stays where it was put relative to the foot.
    EXPECT_NEAR(Y(head) - Y(foot), 2.0f, 1e-3f);
    EXPECT_NEAR(Y(foot), 0.25f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(engine::Ray({0, 10, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "head");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, Y(head) + 0.5f, 0.01f);
}

TEST_F(ColliderTest, RaysSkipLayersOutsideTheMaskAndStopAtMaxDistance) {
    auto* near = Box("Near", {0, 0, 5}, {1, 1, 1}, false);
    near->SetLayer(8);
    auto* far = Box("Far", {0, 0, 10}, {1, 1, 1}, false);
    auto* ghost = Box("Ghost", {0, 0, 2}, {1, 1, 1}, false);
    ghost->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    struct Case {
        const char* what;
        uint32_t mask;
        float maxDistance;
        bool triggers;
        engine::GameObject* expected;
    };
    const Case cases[] = {
        {"everything", Physics3D::ALL_LAYERS, 100, true, ghost},
        {"no triggers", Physics3D::ALL_LAYERS, 100, false, near},
        {"layer 8 masked out", ~(1u << 8), 100, false, far},
        {"only layer 8", 1u << 8, 100, true, near},
        {"too short", ~(1u << 8), 9, false, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics3D::Raycast(engine::Ray({0, 0, 0}, Vector3::Forward()), hit, c.maxDistance,
                                            c.mask, c.triggers);
        EXPECT_EQ(got ? hit.gameObject : nullptr, c.expected) << c.what;
        if (got) {
            EXPECT_NEAR(hit.distance, hit.gameObject->GetTransform().Position().z - 0.5f, 1e-3f) << c.what;
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what;
        }
    }
}

TEST_F(ColliderTest, CapsuleWithAxisXLiesAlongX) {
    auto* o = Make("Capsule");
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(2);
    capsule->SetDirection(CapsuleCollider::Axis::X);
    RaycastHit hit;
    const auto down = [&](float x, float z) {
        return Physics3D::Raycast(engine::Ray({x, 5, z}, Vector3::Down()), hit);
    };
    EXPECT_TRUE(down(0.9f, 0));
    EXPECT_TRUE(down(-0.9f, 0));
    EXPECT_FALSE(down(1.1f, 0));
    EXPECT_FALSE(down(0, 0.9f));
    ASSERT_TRUE(down(0, 0));
    EXPECT_NEAR(hit.point.y, 0.25f, 5e-3f);  // Bullet's ray test against convex shapes is this close
    EXPECT_EQ(Physics3D::OverlapSphere({0.95f, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics3D::OverlapSphere({0, 0, 0.95f}, 0.1f).empty());
}

TEST_F(ColliderTest, OverlapSphereFindsCollidersInRangeByLayer) {
    auto* a = Box("A", {1, 0, 0}, {1, 1, 1}, false);
    auto* b = Ball("B", {0, 1.2f, 0}, 0.5f, true);
    b->SetLayer(9);
    Box("Far", {5, 0, 0}, {1, 1, 1}, false);
    auto hits = Physics3D::OverlapSphere(Vector3::Zero(), 0.75f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->GetGameObject(), a);
    EXPECT_EQ(&hits[1]->GetGameObject(), b);
    hits = Physics3D::OverlapSphere(Vector3::Zero(), 0.75f, 1u << 9);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->GetGameObject(), b);
}

TEST_F(ColliderTest, IgnoredLayerPairsPassThroughEachOther) {
    auto* floor = Floor();
    floor->SetLayer(9);
    auto* box = Box("Box", {0, 2, 0}, {1, 1, 1}, true);
    box->SetLayer(8);
    Physics3D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics3D::GetIgnoreLayerCollision(9, 8));
    Steps(60);
    EXPECT_LT(Y(box), -1.0f);
    // Restored: the next box lands.
    Physics3D::IgnoreLayerCollision(8, 9, false);
    auto* second = Box("Second", {5, 2, 0}, {1, 1, 1}, true);
    second->SetLayer(8);
    Steps(100);
    EXPECT_NEAR(Y(second), 0.5f, 0.02f);
}

TEST_F(ColliderTest, DisabledColliderLetsBodiesThroughUntilEnabledAgain) {
    auto* floor = Floor();
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    Steps(20);
    ASSERT_NEAR(Y(box), 0.5f, 0.02f);
    floor->GetComponent<engine::Collider>()->SetEnabled(false);
    Steps(10);
    EXPECT_LT(Y(box), 0.3f);
    RaycastHit hit;
    EXPECT_FALSE(Physics3D::Raycast(engine::Ray({5, 5, 5}, Vector3::Down()), hit));
    floor->GetComponent<engine::Collider>()->SetEnabled(true);
    EXPECT_TRUE(Physics3D::Raycast(engine::Ray({5, 5, 5}, Vector3::Down()), hit));
}

TEST_F(ColliderTest, ScaledObjectsScaleTheirShapes) {
    auto* o = Box("Scaled", {0, 0, 0}, {1, 1, 1}, false);
    o->GetTransform().SetLocalScale({4, 1, 1});
    RaycastHit hit;
    EXPECT_TRUE(Physics3D::Raycast(engine::Ray({1.9f, 5, 0}, Vector3::Down()), hit));
    EXPECT_FALSE(Physics3D::Raycast(engine::Ray({2.1f, 5, 0}, Vector3::Down()), hit));
}

}  // namespace
}  // namespace enginetest
