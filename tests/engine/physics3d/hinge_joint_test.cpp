// Hinge joints: a pendulum held to the world swings no further than its limits, and a free one swings
// through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics3d/hinge_joint.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

class HingeJointTest : public Physics3DFixture {
protected:
    /// A bob held at the origin by an arm of length 2, starting level along +x, turning about z.
    engine::HingeJoint* Pendulum(float x) {
        auto* bob = Ball("Bob", {x + 2, 0, 0}, 0.25f, true);
        auto* joint = bob->AddComponent<engine::HingeJoint>();
        joint->SetAnchor({-2, 0, 0});
        joint->SetAxis(engine::Vector3::Forward());
        return joint;
    }
    /// The arm's angle below the level, in degrees.
    static float Drop(engine::HingeJoint* joint, float x) {
        const engine::Vector3 p = joint->GetTransform().Position();
        return std::atan2(-p.y, p.x - x) * engine::Mathf::RAD2DEG;
    }
};

TEST_F(HingeJointTest, LimitsBoundTheSwing) {
    auto* limited = Pendulum(0);
    limited->SetLimits(-30, 30);
    auto* free = Pendulum(10);
    float limitedMax = 0, freeMax = 0, angleMax = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        limitedMax = std::max(limitedMax, Drop(limited, 0));
        freeMax = std::max(freeMax, Drop(free, 10));
        angleMax = std::max(angleMax, std::fabs(limited->Angle()));
        // The arm keeps its length.
        EXPECT_NEAR(engine::Vector3::Distance(limited->GetTransform().Position(), {0, 0, 0}), 2.0f, 0.02f);
    }
    EXPECT_GT(limitedMax, 25.0f);
    EXPECT_LT(limitedMax, 33.0f);
    EXPECT_NEAR(angleMax, limitedMax, 1.0f);
    EXPECT_GT(freeMax, 80.0f);
}

TEST_F(HingeJointTest, ConnectedBodyCarriesTheHingedBodyAlong) {
    auto* frame = Box("Frame", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
    frame->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* door = Box("Door", {1, 0, 0}, {1.6f, 2, 0.1f}, true);
    auto* joint = door->AddComponent<engine::HingeJoint>();
    joint->SetAnchor({-1, 0, 0});
    joint->SetAxis(engine::Vector3::Up());
    joint->SetConnectedBody(frame->GetComponent<engine::Rigidbody>());
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        frame->GetTransform().Translate({0, 0, 0.05f});
        Steps(1);
    }
    // Hanging from the frame: no lower than the hinge lets it, and moved along with the frame.
    const engine::Vector3 hinge = door->GetTransform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(engine::Vector3::Distance(hinge, frame->GetTransform().Position()), 0.0f, 0.05f);
    EXPECT_GT(door->GetTransform().Position().z, 1.5f);
    EXPECT_NEAR(door->GetTransform().Position().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace enginetest
