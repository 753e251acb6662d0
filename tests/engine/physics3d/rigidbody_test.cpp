// Rigid bodies: resting on floors, kinematic switching, moved transforms, forces, explosions and freezing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/internal/lifecycle.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

class RigidbodyTest : public Physics3DFixture {};

TEST_F(RigidbodyTest, BoxDroppedOnStaticFloorComesToRestOnIt) {
    Floor();
    auto* box = Box("Box", {0, 3, 0}, {1, 1, 1}, true);
    Steps(150);
    EXPECT_NEAR(Y(box), 0.5f, 0.02f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, KinematicStopsTheBodyAndDynamicLetsItFallAgain) {
    auto* box = Box("Box", {0, 10, 0}, {1, 1, 1}, true);
    auto* body = box->GetComponent<Rigidbody>();
    Steps(20);
    ASSERT_LT(body->Velocity().y, -3.0f);
    body->SetKinematic(true);
    Steps(1);
    const float held = Y(box);
    Steps(20);
    EXPECT_FLOAT_EQ(Y(box), held);
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    body->SetKinematic(false);
    Steps(20);
    EXPECT_LT(Y(box), held - 0.5f);
}

TEST_F(RigidbodyTest, MovingAStaticFloorAwayLetsTheBodyOnItFall) {
    auto* floor = Floor();
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    Steps(150);  // long enough to fall asleep on the floor
    floor->GetTransform().SetPosition({0, -5, 0});
    Steps(30);
    EXPECT_LT(Y(box), -0.5f);
}

TEST_F(RigidbodyTest, KinematicPlatformCarriesABodyUpAndFollowsItsNewParent) {
    auto* beam = Make("Beam");
    auto* lift = Box("Lift", {0, 0, 0}, {4, 0.5f, 4}, true, beam);
    lift->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* box = Box("Box", {0, 0.75f, 0}, {1, 1, 1}, true);
    Steps(10);
    for (int i = 0; i < 50; ++i) {
        beam->GetTransform().Translate({0, 0.02f, 0});
        Steps(1);
    }
    EXPECT_NEAR(Y(lift), 1.0f, 1e-4f);
    EXPECT_NEAR(Y(box), 1.75f, 0.05f);
    // The body follows wherever its parent takes it: the ray finds it at the new place.
    beam->GetTransform().SetPosition({30, 0, 0});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics3D::Raycast(engine::Ray({30, 10, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.gameObject, lift);
}

TEST_F(RigidbodyTest, ForceModesGiveTheExpectedVelocityChangeOverOneStep) {
    struct Case {
        ForceMode mode;
        float amount;
    };
    // Mass 2, step 0.02 s: each case should add 1 unit per second of velocity.
    const Case cases[] = {{ForceMode::FORCE, 100},
                          {ForceMode::ACCELERATION, 50},
                          {ForceMode::IMPULSE, 2},
                          {ForceMode::VELOCITY_CHANGE, 1}};
    float x = 0;
    for (const Case& c : cases) {
        auto* body = Box("Box", {x += 10, 0, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
        body->SetMass(2);
        body->SetUseGravity(false);
        body->AddForce({c.amount, 0, 0}, c.mode);  // before the body's first step: must not be lost
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-3f) << static_cast<int>(c.mode);
        engine::Destroy(&body->GetGameObject());
    }
}

TEST_F(RigidbodyTest, ExplosionPushesNearerBodiesHarderAndIgnoresThoseOutsideTheRadius) {
    engine::Physics3D::SetGravity(Vector3::Zero());
    // Spheres of radius 0.5 in three directions, nearest points 1, 2 and 6 units from the blast at the
    // origin.
    const Vector3 centres[3] = {{1.5f, 0, 0}, {-2.5f, 0, 0}, {0, 6.5f, 0}};
    Rigidbody* bodies[3];
    for (int i = 0; i < 3; ++i)
        bodies[i] = Ball("Ball" + std::to_string(i), centres[i], 0.5f, true)->GetComponent<Rigidbody>();
    Steps(1);
    for (Rigidbody* b : bodies)
        b->AddExplosionForce(10, Vector3::Zero(), 4, 0, ForceMode::IMPULSE);
    Steps(1);
    // Linear fall-off: 10 * (1 - 1/4) and 10 * (1 - 2/4) for unit mass, pointing away from the blast.
    EXPECT_NEAR(bodies[0]->Velocity().x, 7.5f, 0.05f);
    EXPECT_NEAR(bodies[1]->Velocity().x, -5.0f, 0.05f);
    EXPECT_EQ(bodies[2]->Velocity(), Vector3::Zero());
    // The upwards modifier lifts the push.
    auto* lifted = Ball("Lifted", {0, 0, -1.5f}, 0.5f, true)->GetComponent<Rigidbody>();
    Steps(1);
    lifted->AddExplosionForce(10, Vector3::Zero(), 4, 1, ForceMode::IMPULSE);
    Steps(1);
    EXPECT_GT(lifted->Velocity().y, 1.0f);
    EXPECT_LT(lifted->Velocity().z, -1.0f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyByOneOverOnePlusDragTimesTheStepEachStep) {
    auto* body = Box("Box", {0, 0, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(2);
    body->SetVelocity({10, 0, 0});
    Steps(50);
    EXPECT_NEAR(body->Velocity().x, 10 * std::pow(1 / (1 + 2 * 0.02f), 50.0f), 0.01f);
}

TEST_F(RigidbodyTest, CaughtBodyRidesOnItsCatcherAndFallsWhenLetGo) {
    auto* beam = Make("Beam");
    auto* ball = Ball("Ball", {3, 5, 0}, 0.5f, true);
    auto* body = ball->GetComponent<Rigidbody>();
    Steps(10);
    // Caught: held still and carried along by the beam.
    body->SetKinematic(true);
    ball->GetTransform().SetParent(&beam->GetTransform());
    for (int i = 0; i < 20; ++i) {
        beam->GetTransform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(ball->GetTransform().Position().x, 5.0f, 1e-4f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics3D::Raycast(engine::Ray({5, 20, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.rigidbody, body);
    // Let go: back at the top of the scene and falling.
    const float heldAt = Y(ball);
    ball->GetTransform().SetParent(nullptr);
    body->SetKinematic(false);
    Steps(20);
    EXPECT_LT(Y(ball), heldAt - 0.5f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ColliderMovedUnderAnotherBodyBecomesPartOfIt) {
    Floor();
    auto* body = Box("Body", {0, 3, 0}, {1, 1, 1}, true);
    auto* loose = Box("Loose", {5, 0.5f, 0}, {1, 1, 1}, false);  // static for now
    Steps(1);
    loose->GetTransform().SetParent(&body->GetTransform(), false);
    loose->GetTransform().SetLocalPosition({0, -1, 0});
    EXPECT_EQ(loose->GetComponent<engine::Collider>()->AttachedRigidbody(), nullptr);
    Steps(100);
    EXPECT_EQ(loose->GetComponent<engine::Collider>()->AttachedRigidbody(), body->GetComponent<Rigidbody>());
    // The pair rests with the former static box underneath.
    EXPECT_NEAR(Y(loose), 0.5f, 0.03f);
    EXPECT_NEAR(Y(body), 1.5f, 0.03f);
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics3D::Raycast(engine::Ray({5, 5, 0}, Vector3::Down()), hit, 4.5f));
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    auto* body = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
    body->SetConstraints(Rigidbody::FREEZE_POSITION_Y | Rigidbody::FREEZE_ROTATION);
    body->SetVelocity({1, 0, 0});
    body->AddTorque({0, 0, 50}, ForceMode::IMPULSE);
    Steps(20);
    EXPECT_FLOAT_EQ(Y(&body->GetGameObject()), 5.0f);
    EXPECT_GT(body->GetTransform().Position().x, 0.3f);
    EXPECT_TRUE(
        engine::Quaternion::Approximately(body->GetTransform().Rotation(), engine::Quaternion::Identity()));
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    Floor();
    auto* body = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
    Steps(200);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0, 5, 0}, ForceMode::VELOCITY_CHANGE);
    EXPECT_FALSE(body->IsSleeping());
    Steps(5);
    EXPECT_GT(Y(&body->GetGameObject()), 0.6f);
}

TEST_F(RigidbodyTest, GravityIsReadableAndSettable) {
    EXPECT_EQ(engine::Physics3D::Gravity(), Vector3(0, -9.81f, 0));
    engine::Physics3D::SetGravity({0, 9.81f, 0});
    auto* box = Box("Box", {0, 0, 0}, {1, 1, 1}, true);
    Steps(10);
    EXPECT_GT(Y(box), 0.1f);
}

}  // namespace
}  // namespace enginetest
