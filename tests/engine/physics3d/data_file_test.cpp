// 3D physics components read from data files: every serialised field reaches the world.
#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/physics3d/hinge_joint.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::Vector3;

class Physics3DDataTest : public Physics3DFixture {};

TEST_F(Physics3DDataTest, TemplateFieldsConfigureBodiesCollidersAndJoints) {
    engine::RegisterPhysics3DComponents();
    engine::LoadError error;
    auto t = engine::Template::Parse(R"({"name": "Swing", "position": [0, 4, 0], "components": [
        {"type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false, "isKinematic": true,
         "constraints": 8},
        {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": "X", "center": [0, 1, 0]},
        {"type": "HingeJoint", "anchor": [0, 1, 0], "axis": [0, 0, 1], "useLimits": true,
         "minAngle": -20, "maxAngle": 45}],
      "children": [{"name": "Seat", "position": [0, -1, 0],
                    "components": [{"type": "BoxCollider", "size": [1, 0.2, 1], "isTrigger": true}]}]})",
                                     "swing.json", &error);
    ASSERT_NE(t, nullptr) << error.Message();
    engine::GameObject* swing = engine::Instantiate(*t);
    ASSERT_NE(swing, nullptr);
    auto* body = swing->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 3);
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Constraints(), engine::Rigidbody::FREEZE_ROTATION_X);
    auto* capsule = swing->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), engine::CapsuleCollider::Axis::X);
    EXPECT_EQ(capsule->Center(), Vector3(0, 1, 0));
    auto* joint = swing->GetComponent<engine::HingeJoint>();
    EXPECT_TRUE(joint->UseLimits());
    EXPECT_FLOAT_EQ(joint->MaxAngle(), 45);
    auto* seat = swing->Find("Seat")->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(seat->IsTrigger());
    // In the world: the capsule lies along x one unit up, and the seat trigger is part of the body.
    Steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics3D::Raycast(engine::Ray({1.2f, 10, 0}, Vector3::Down()), hit, 100,
                                           engine::Physics3D::ALL_LAYERS, false));
    EXPECT_NEAR(hit.point.y, 5.2f, 5e-3f);
    EXPECT_EQ(seat->AttachedRigidbody(), body);
}

}  // namespace
}  // namespace enginetest
