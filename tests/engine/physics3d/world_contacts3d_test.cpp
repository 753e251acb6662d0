// Contact notices: their order within a step, and listeners that appear, or start to cover a collider,
// while it already touches something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/lifecycle.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::Rigidbody;

class ContactNoticeTest : public Physics3DFixture {};

/// Writes every collision notice it hears, as "enter Ball2", into a log shared with other recorders.
class NoticeLog : public engine::Component, public engine::CollisionListener3D {
public:
    void OnCollisionEnter(const engine::Collision& c) override { Write("enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Write("stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Write("exit", c); }

    std::vector<std::string>* log = nullptr;

private:
    void Write(const char* phase, const engine::Collision& c) {
        log->push_back(std::string(phase) + " " + c.gameObject->Name());
    }
};

TEST_F(ContactNoticeTest, NoticesOfOneStepGoOutInTheOrderTheCollidersWereMade) {
    auto* floor = Floor();
    std::vector<std::string> log;
    floor->AddComponent<NoticeLog>()->log = &log;
    // Made first, dropped from highest: the balls touch down in the reverse of the order they were made.
    for (int i = 0; i < 3; ++i)
        Ball("Ball" + std::to_string(i), {2.0f * static_cast<float>(i), 3.0f - static_cast<float>(i), 0},
             0.25f, true);
    Steps(80);
    ASSERT_GE(log.size(), 6u);
    // Each ball enters once, the last-made first.
    std::vector<std::string> enters;
    for (const std::string& line : log) {
        if (line.rfind("enter", 0) == 0) enters.push_back(line);
    }
    EXPECT_EQ(enters, (std::vector<std::string>{"enter Ball2", "enter Ball1", "enter Ball0"}));
    // Once all rest, every step tells of Ball0, Ball1, Ball2 in that order.
    log.clear();
    Steps(3);
    const std::vector<std::string> step = {"stay Ball0", "stay Ball1", "stay Ball2"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), step.begin(), step.end());
    EXPECT_EQ(log, expected);
}

// A listener added to a body already resting on the floor hears the contact begin, then last.
TEST_F(ContactNoticeTest, ListenerAddedDuringAContactHearsItEnterThenStay) {
    for (const bool otherListener : {false, true}) {
        SCOPED_TRACE(otherListener ? "another listener already listens" : "the first listener of the world");
        auto* floor = Floor();
        auto* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, true);
        engine::GameObject* bystander = nullptr;
        if (otherListener) {
            bystander = Ball("Bystander", {5, 0.5f, 0}, 0.5f, true);
            bystander->AddComponent<NoticeCounter>();
        }
        Steps(20);
        auto* ears = ball->AddComponent<NoticeCounter>();
        Steps(5);
        EXPECT_EQ(ears->enter, 1);
        EXPECT_EQ(ears->stay, 4);
        EXPECT_EQ(ears->exit, 0);
        engine::Lifecycle::DestroyNow(*ball);
        engine::Lifecycle::DestroyNow(*floor);
        if (bystander) engine::Lifecycle::DestroyNow(*bystander);
    }
}

// A collider that moves to a nearer body is heard by the listener on that body's object.
TEST_F(ContactNoticeTest, ColliderTakenIntoANewBodyIsHeardByThatBodysListener) {
    Floor();
    auto* outer = Make("Outer");
    outer->GetTransform().SetPosition({0, 0.5f, 0});
    outer->AddComponent<Rigidbody>();
    auto* inner = Make("Inner", outer);
    auto* ears = inner->AddComponent<NoticeCounter>();
    auto* piece = Make("Piece", inner);
    piece->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    Steps(20);
    // The piece belongs to the outer body, whose object has no listener.
    EXPECT_EQ(ears->enter, 0);
    inner->AddComponent<Rigidbody>();
    Steps(5);
    EXPECT_EQ(ears->enter, 1);
    EXPECT_GE(ears->stay, 1);
    ASSERT_NE(ears->lastEnter.thisCollider, nullptr);
    EXPECT_EQ(&ears->lastEnter.thisCollider->GetGameObject(), piece);
}

}  // namespace
}  // namespace enginetest
