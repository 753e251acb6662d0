// Contact notices: their order within a step, and listeners that appear, or start to cover a collider,
// while it already touches something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/internal/lifecycle.h"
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

// A listener added to a body already resting on the floor hears the contact begin, then last, whoever else
// listens.
TEST_F(ContactNoticeTest, ListenerAddedDuringAContactHearsItEnterThenStay) {
    enum Others { NONE, ELSEWHERE, ON_THE_FLOOR };
    for (const Others others : {NONE, ELSEWHERE, ON_THE_FLOOR}) {
        SCOPED_TRACE(others);
        auto* floor = Floor();
        auto* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, true);
        auto* bystander = Ball("Bystander", {5, 0.5f, 0}, 0.5f, true);
        NoticeCounter* other = nullptr;
        if (others == ELSEWHERE) other = bystander->AddComponent<NoticeCounter>();
        if (others == ON_THE_FLOOR) other = floor->AddComponent<NoticeCounter>();
        Steps(20);
        auto* ears = ball->AddComponent<NoticeCounter>();
        Steps(5);
        EXPECT_EQ(ears->enter, 1);
        EXPECT_EQ(ears->stay, 4);
        EXPECT_EQ(ears->exit, 0);
        // The listener that was there all along heard each of its contacts enter once: the bystander's own
        // on it, both balls' on the floor.
        if (other) {
            EXPECT_EQ(other->enter, others == ON_THE_FLOOR ? 2 : 1);
        }
        engine::Lifecycle::DestroyNow(*ball);
        engine::Lifecycle::DestroyNow(*floor);
        engine::Lifecycle::DestroyNow(*bystander);
    }
}

// A side that starts listening as the contact ends hears no exit of a contact it never heard enter.
TEST_F(ContactNoticeTest, ExitGoesOnlyToASideThatListenedBefore) {
    auto* floor = Floor();
    auto* onFloor = floor->AddComponent<NoticeCounter>();
    auto* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, true);
    Steps(10);
    ASSERT_EQ(onFloor->enter, 1);
    // Lifted clear in one go, and given a listener just before the step that finds it gone.
    ball->GetTransform().SetPosition({0, 5, 0});
    auto* onBall = ball->AddComponent<NoticeCounter>();
    Steps(1);
    EXPECT_EQ(onFloor->exit, 1);
    EXPECT_EQ(onBall->enter, 0);
    EXPECT_EQ(onBall->exit, 0);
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

// Listeners switched off, back on, or destroyed while their colliders touch: only live, enabled ones hear.
TEST_F(ContactNoticeTest, ListenersSwitchedOffOrDestroyedDuringAContactStopHearingIt) {
    auto* floor = Floor();
    auto* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, true);
    auto* onBall = ball->AddComponent<NoticeCounter>();
    auto* onFloor = floor->AddComponent<NoticeCounter>();
    Steps(10);
    ASSERT_EQ(onBall->enter, 1);
    onBall->SetEnabled(false);
    const int stays = onBall->stay;
    Steps(5);
    EXPECT_EQ(onBall->stay, stays);
    onBall->SetEnabled(true);
    Steps(5);
    EXPECT_EQ(onBall->stay, stays + 5);
    EXPECT_EQ(onBall->enter, 1);  // the contact went on all along
    // The floor's listener goes; the ball's keeps hearing, and nothing calls the one that went.
    engine::Lifecycle::DestroyNow(*onFloor);
    Steps(5);
    EXPECT_EQ(onBall->stay, stays + 10);
    EXPECT_EQ(onBall->exit, 0);
}

}  // namespace
}  // namespace enginetest
