// Surface materials (friction, bounciness) and continuous collision for thin fast bodies.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::Rigidbody;
using engine::Vector3;

class MaterialTest : public Physics3DFixture {
protected:
    /// A box on a static slope of 20 degrees; both surfaces get `friction`. Returns how far it slid.
    float SlideOnSlope(float friction) {
        auto* slope = Box("Slope", {0, 0, 0}, {20, 1, 4}, false);
        slope->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 20));
        slope->GetComponent<engine::BoxCollider>()->SetFriction(friction);
        // Resting on the slope: its centre one unit along the slope's normal.
        auto* box = Box("Box", {-0.342f, 0.94f, 0}, {1, 1, 1}, true);
        box->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 20));
        box->GetComponent<engine::BoxCollider>()->SetFriction(friction);
        Steps(5);
        const Vector3 start = box->GetTransform().Position();
        Steps(50);
        return Vector3::Distance(start, box->GetTransform().Position());
    }
    /// Highest point a ball reaches after first touching a floor, dropped from y = 2.
    float BounceHeight(float bounciness) {
        Floor();
        auto* ball = Ball("Ball", {0, 2, 0}, 0.25f, true);
        ball->GetComponent<engine::SphereCollider>()->SetBounciness(bounciness);
        auto* counter = ball->AddComponent<NoticeCounter>();
        while (counter->enter == 0)
            Steps(1);
        float highest = 0;
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            highest = std::max(highest, Y(ball));
        }
        return highest;
    }
};

TEST_F(MaterialTest, FrictionDecidesWhetherABoxSlidesDownASlope) {
    EXPECT_GT(SlideOnSlope(0), 0.5f);
}

TEST_F(MaterialTest, AGrippingSurfaceHoldsTheBox) {
    EXPECT_LT(SlideOnSlope(1), 0.02f);
}

TEST_F(MaterialTest, ABouncyBallBouncesOffADefaultFloor) {
    EXPECT_GT(BounceHeight(0.9f), 1.0f);
}

TEST_F(MaterialTest, ABallWithoutBouncinessStaysDown) {
    EXPECT_LT(BounceHeight(0), 0.4f);
}

// A thin bar thrown at 150 units per second moves 3 units per step, far more than a 0.2 thick wall.
class ContinuousCollisionTest : public Physics3DFixture {
protected:
    float ThrowAtWall(bool continuous) {
        engine::Physics3D::SetGravity({0, 0, 0});
        Box("Wall", {5, 0, 0}, {0.2f, 4, 4}, false);
        engine::GameObject* bar = Make("Bar");
        auto* capsule = bar->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.05f);
        capsule->SetHeight(1);
        capsule->SetDirection(engine::CapsuleCollider::Axis::Y);
        auto* body = bar->AddComponent<Rigidbody>();
        body->SetContinuousCollision(continuous);
        body->SetVelocity({150, 0, 0});
        Steps(10);
        return bar->GetTransform().Position().x;
    }
};

TEST_F(ContinuousCollisionTest, WithoutItAThinFastBarPassesThroughAWall) {
    EXPECT_GT(ThrowAtWall(false), 6);
}

TEST_F(ContinuousCollisionTest, WithItTheBarStopsAtTheWall) {
    EXPECT_LT(ThrowAtWall(true), 5);
}

}  // namespace
}  // namespace enginetest
