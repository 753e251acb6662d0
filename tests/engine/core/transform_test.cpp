// World and local placement under rotated and scaled parents, re-parenting and sibling order.
#include <gtest/gtest.h>

#include "tests/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    auto& t = Make("T")->GetTransform();
    t.SetLocalEulerAngles(Vector3(0, 0, -30));
    ExpectNear(t.LocalEulerAngles(), Vector3(0, 0, 330));
    t.SetEulerAngles(Vector3(10, 20, 30));
    ExpectNear(t.EulerAngles(), Vector3(10, 20, 30));
}

TEST_F(TransformTest, ChildUnderRotatedAndScaledParent) {
    auto* parent = Make("P");
    auto* child = Make("C", parent);
    auto& p = parent->GetTransform();
    auto& c = child->GetTransform();
    p.SetLocalPosition(Vector3(10, 0, 0));
    p.SetLocalEulerAngles(Vector3(0, 0, 90));  // local +x points to world +y
    p.SetLocalScale(Vector3(2, 2, 2));
    c.SetLocalPosition(Vector3(1, 0, 0));
    ExpectNear(c.Position(), Vector3(10, 2, 0));
    ExpectNear(c.Right(), Vector3(0, 1, 0));
    ExpectNear(c.LossyScale(), Vector3(2, 2, 2));
    ExpectNear(p.InverseTransformPoint(Vector3(10, 2, 0)), Vector3(1, 0, 0));
    ExpectNear(p.TransformDirection(Vector3(1, 0, 0)), Vector3(0, 1, 0));
    ExpectNear(p.TransformVector(Vector3(1, 0, 0)), Vector3(0, 2, 0));

    c.SetPosition(Vector3(10, 0, 4));  // world setters go through the parent's inverse
    ExpectNear(c.LocalPosition(), Vector3(0, 0, 2));
    c.SetRotation(Quaternion::Identity());
    ExpectNear(c.LocalEulerAngles(), Vector3(0, 0, 270));

    p.SetLocalPosition(Vector3(0, 0, 0));  // moving the parent moves the cached child
    ExpectNear(c.Position(), Vector3(0, 0, 4));
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    auto* parent = Make("P");
    auto& p = parent->GetTransform();
    p.SetLocalPosition(Vector3(5, 5, 0));
    p.SetLocalEulerAngles(Vector3(0, 0, 45));
    p.SetLocalScale(Vector3(2, 2, 2));  // a rotated non-uniform parent would skew the child: no exact scale

    auto& kept = Make("Kept")->GetTransform();
    kept.SetLocalPosition(Vector3(1, 2, 3));
    uint64_t stamp = kept.ChangeStamp();
    ASSERT_TRUE(kept.SetParent(&p, true));
    ExpectNear(kept.Position(), Vector3(1, 2, 3));
    ExpectNear(kept.EulerAngles(), Vector3(0, 0, 0));
    EXPECT_GT(kept.ChangeStamp(), stamp);

    auto& local = Make("Local")->GetTransform();
    local.SetLocalPosition(Vector3(1, 0, 0));
    ASSERT_TRUE(local.SetParent(&p, false));
    ExpectNear(local.LocalPosition(), Vector3(1, 0, 0));
    ExpectNear(local.Position(), p.TransformPoint(Vector3(1, 0, 0)));

    EXPECT_FALSE(p.SetParent(&kept));  // a cycle is refused
    ASSERT_TRUE(kept.SetParent(nullptr, true));
    ExpectNear(kept.Position(), Vector3(1, 2, 3));
    ExpectNear(kept.LossyScale(), Vector3(1, 1, 1));
    EXPECT_EQ(kept.Parent(), nullptr);
}

TEST_F(TransformTest, ReparentingIntoAnInactiveParentDeactivates) {
    auto* hidden = Make("Hidden");
    hidden->SetActive(false);
    auto* o = Make("O");
    o->AddComponent<Recorder>();
    Recorder::Journal().clear();
    o->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_EQ(Recorder::Journal(), std::vector<std::string>{"O:OnDisable"});
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    auto* root = Make("Root");
    auto* a = Make("A", root);
    auto* b = Make("B", root);
    auto* c = Make("C", root);
    Make("Leaf", b);
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1u);
    a->GetTransform().SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(root->Child(2), a);
    EXPECT_EQ(root->GetTransform().Find("B/Leaf"), &b->Find("Leaf")->GetTransform());
    EXPECT_EQ(root->Find("B/Missing"), nullptr);
    EXPECT_EQ(scene->Find("/Root/B/Leaf")->Name(), "Leaf");
}

}  // namespace
}  // namespace enginetest
