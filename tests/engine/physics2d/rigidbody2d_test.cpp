// 2D rigid bodies: resting, body type switching, gravity changes, forces and moved transforms.
#include <gtest/gtest.h>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace enginetest {
namespace {

using engine::BodyType2D;
using engine::ForceMode2D;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vector2;

class Rigidbody2DTest : public Physics2DFixture {};

TEST_F(Rigidbody2DTest, BoxDroppedOnStaticFloorComesToRestOnIt) {
    Floor();
    auto* box = Box("Box", {0, 3}, {1, 1}, true);
    box->GetTransform().SetPosition({0, 3, 2});
    Steps(150);
    EXPECT_NEAR(Y(box), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().z, 2.0f);  // the plane leaves z alone
    EXPECT_LT(box->GetComponent<Rigidbody2D>()->Velocity().Magnitude(), 0.05f);
}

TEST_F(Rigidbody2DTest, KinematicStopsTheBodyAndDynamicLetsItFallAgain) {
    auto* box = Box("Box", {0, 10}, {1, 1}, true);
    auto* body = box->GetComponent<Rigidbody2D>();
    Steps(20);
    ASSERT_LT(body->Velocity().y, -3.0f);
    body->SetBodyType(BodyType2D::KINEMATIC);
    Steps(1);
    const float held = Y(box);
    Steps(20);
    EXPECT_FLOAT_EQ(Y(box), held);
    EXPECT_EQ(body->Velocity(), Vector2::Zero());
    body->SetBodyType(BodyType2D::DYNAMIC);
    Steps(20);
    EXPECT_LT(Y(box), held - 0.5f);
}

TEST_F(Rigidbody2DTest, ZeroGravityStopsFallingAndRestoringItRestoresFalling) {
    const Vector2 normal = Physics2D::Gravity();
    EXPECT_EQ(normal, Vector2(0, -9.81f));
    Physics2D::SetGravity(Vector2::Zero());
    auto* box = Box("Box", {0, 5}, {1, 1}, true);
    Steps(50);
    EXPECT_FLOAT_EQ(Y(box), 5.0f);
    Physics2D::SetGravity(normal);
    Steps(30);
    EXPECT_LT(Y(box), 4.0f);
    EXPECT_LT(box->GetComponent<Rigidbody2D>()->Velocity().y, -3.0f);
}

TEST_F(Rigidbody2DTest, GravityScaleAndMassShapeTheMotion) {
    auto* floaty = Box("Floaty", {0, 0}, {1, 1}, true)->GetComponent<Rigidbody2D>();
    floaty->SetGravityScale(0);
    auto* heavy = Box("Heavy", {5, 0}, {1, 1}, true)->GetComponent<Rigidbody2D>();
    heavy->SetMass(4);
    heavy->SetGravityScale(0);
    // Before the bodies' first step: must not be lost.
    floaty->AddForce({2, 0}, ForceMode2D::IMPULSE);
    heavy->AddForce({2, 0}, ForceMode2D::IMPULSE);
    heavy->AddTorque(1, ForceMode2D::IMPULSE);
    Steps(1);
    EXPECT_NEAR(floaty->Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(heavy->Velocity().x, 0.5f, 1e-4f);
    EXPECT_GT(heavy->AngularVelocity(), 0.0f);  // counter-clockwise
    EXPECT_FLOAT_EQ(Y(&floaty->GetGameObject()), 0.0f);
}

TEST_F(Rigidbody2DTest, ForceAtAPointOffTheCentreTurnsTheBody) {
    auto* body = Box("Box", {0, 0}, {1, 1}, true)->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    Steps(1);
    body->AddForceAtPosition({0, 1}, {0.5f, 0}, ForceMode2D::IMPULSE);
    Steps(10);
    EXPECT_GT(body->AngularVelocity(), 10.0f);
    EXPECT_GT(body->GetTransform().EulerAngles().z, 1.0f);
}

TEST_F(Rigidbody2DTest, KinematicBodiesMovedByTransformOrVelocityCarryWhatRestsOnThem) {
    auto* lift = Box("Lift", {0, 0}, {4, 0.5f}, true);
    lift->GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::KINEMATIC);
    auto* box = Box("Box", {0, 0.75f}, {1, 1}, true);
    Steps(10);
    for (int i = 0; i < 50; ++i) {
        lift->GetTransform().Translate({0, 0.02f, 0});
        Steps(1);
    }
    EXPECT_NEAR(Y(lift), 1.0f, 1e-5f);
    EXPECT_NEAR(Y(box), 1.75f, 0.03f);
    // Moving by a velocity of its own, the lift's transform follows it.
    lift->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    Steps(50);
    EXPECT_NEAR(Y(lift), 2.0f, 1e-3f);
    EXPECT_NEAR(Y(box), 2.75f, 0.03f);
}

TEST_F(Rigidbody2DTest, MovingAStaticFloorAwayLetsTheBodyOnItFall) {
    auto* floor = Floor();
    auto* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    Steps(100);
    floor->GetTransform().SetPosition({0, -5, 0});
    Steps(30);
    EXPECT_LT(Y(box), -0.5f);
}

}  // namespace
}  // namespace enginetest
