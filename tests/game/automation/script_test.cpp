// Automation scripts: every step form, the errors that refuse a script, and conditions against a live game.
#include "game/automation/script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/platform/atomic_file.h"
#include "game/automation/script_runner.h"
#include "game/automation/state_dump.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/net/loopback_http_server.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace OstrilonGame::Automation;

TEST(ScriptTest, ReadsEveryStep) {
    auto steps = ParseScript(R"([
        {"wait": 1.5}, {"waitFor": {"state": "RUN"}, "timeout": 3},
        {"waitFor": {"view": "UI/Views/Home", "layer": "OVERLAY", "scene": "home"}},
        {"tap": [1, -2], "space": "screen"}, {"drag": [[0, 0], [0.5, 0.5], [1, 1]], "duration": 0.25, "space": "viewport"},
        {"hold": [3, 4]}, {"press": "/UI/FOREGROUND/Home/Play"}, {"background": 2}, {"dump": "x"},
        {"quit": false}, {"quit": true}, {"key": "Escape"}, {"openEditor": "Bridge", "mode": "play"},
        {"type": "Sky Bridge", "submit": true}, {"waitFor": {"network": "idle"}},
        {"pinch": [0, 1], "from": 300, "to": 80}, {"tilt": [-0.5, 1], "duration": 2}, {"tilt": "upsideDown"},
        {"shake": 0.6}, {"tap": "/Pictures/apple"}])",
                             nullptr);
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 19u);  // quit false is no step
    EXPECT_EQ((*steps)[18].kind, StepKind::TAP);
    EXPECT_TRUE((*steps)[18].points.empty());
    EXPECT_EQ((*steps)[18].text, "/Pictures/apple");
    EXPECT_EQ((*steps)[0].seconds, 1.5);
    EXPECT_EQ((*steps)[1].condition.state, "RUN");
    EXPECT_EQ((*steps)[1].seconds, 3);
    EXPECT_EQ((*steps)[2].condition.layer, "OVERLAY");
    EXPECT_EQ((*steps)[2].seconds, 10);  // default time-out
    EXPECT_EQ((*steps)[3].space, PointSpace::SCREEN);
    EXPECT_EQ((*steps)[3].points[0], engine::Vector2(1, -2));
    EXPECT_EQ((*steps)[4].points.size(), 3u);
    EXPECT_EQ((*steps)[5].space, PointSpace::WORLD);
    EXPECT_EQ((*steps)[5].seconds, 1);
    EXPECT_EQ((*steps)[6].text, "/UI/FOREGROUND/Home/Play");
    EXPECT_EQ((*steps)[9].kind, StepKind::QUIT);
    EXPECT_EQ((*steps)[10].kind, StepKind::KEY);
    EXPECT_EQ((*steps)[10].text, "Escape");
    EXPECT_EQ((*steps)[11].kind, StepKind::OPEN_EDITOR);
    EXPECT_EQ((*steps)[11].text, "Bridge");
    EXPECT_TRUE((*steps)[11].playMode);
    EXPECT_EQ((*steps)[12].kind, StepKind::TYPE);
    EXPECT_EQ((*steps)[12].text, "Sky Bridge");
    EXPECT_TRUE((*steps)[12].submit);
    EXPECT_TRUE((*steps)[13].condition.networkIdle);
    EXPECT_EQ((*steps)[14].kind, StepKind::PINCH);
    EXPECT_EQ((*steps)[14].fromDistance, 300);
    EXPECT_EQ((*steps)[14].toDistance, 80);
    EXPECT_EQ((*steps)[14].seconds, 0.5);
    EXPECT_EQ((*steps)[15].points[0], engine::Vector2(-0.5f, 1));
    EXPECT_FALSE((*steps)[15].upsideDown);
    EXPECT_EQ((*steps)[15].seconds, 2);
    EXPECT_TRUE((*steps)[16].upsideDown);
    EXPECT_EQ((*steps)[16].seconds, 1);
    EXPECT_EQ((*steps)[17].kind, StepKind::SHAKE);
    EXPECT_EQ((*steps)[17].seconds, 0.6);
}

TEST(ScriptTest, ReadsKeyPadAndStickSteps) {
    auto steps = ParseScript(R"([
        {"key": "Tab", "mods": ["shift"]}, {"key": "Right", "hold": 0.5}, {"key": "Space", "action": "down"},
        {"pad": "A", "action": "up"}, {"stick": [-1, 0.5], "duration": 0.25}, {"stick": [0, 1]}])",
                             nullptr);
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 6u);
    EXPECT_TRUE((*steps)[0].shift);
    EXPECT_EQ((*steps)[0].keyAction, KeyAction::TAP);
    // "hold" makes a key step, not a pointer hold.
    EXPECT_EQ((*steps)[1].kind, StepKind::KEY);
    EXPECT_EQ((*steps)[1].seconds, 0.5);
    EXPECT_EQ((*steps)[2].keyAction, KeyAction::DOWN);
    EXPECT_EQ((*steps)[3].kind, StepKind::PAD);
    EXPECT_EQ((*steps)[3].keyAction, KeyAction::UP);
    EXPECT_EQ((*steps)[4].kind, StepKind::STICK);
    EXPECT_EQ((*steps)[4].points[0], engine::Vector2(-1, 0.5f));
    EXPECT_EQ((*steps)[4].seconds, 0.25);
    EXPECT_EQ((*steps)[5].seconds, 0.5);  // default duration
}

TEST(ScriptTest, RefusesMalformedScriptsNamingTheStep) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"wait": 1})", "a script is a JSON array"},
        {R"([{"wait": -1}])", "step 1: \"wait\" needs seconds"},
        {R"([{"wait": 1}, {"tap": [1]}])", "step 2: needs a point"},
        {R"([{"tap": [1, 2], "space": "galaxy"}])", "\"space\" is"},
        {R"([{"tap": ""}])", "\"tap\" needs a point [x, y] or an object path"},
        {R"([{"drag": [[1, 2]]}])", "at least two points"},
        {R"([{"waitFor": {"colour": "red"}}])", "\"waitFor\" needs"},
        {R"([{"waitFor": {"layer": "OVERLAY"}}])", "\"waitFor\" needs"},
        {R"([{"press": ""}])", "non-empty string"},
        {R"([{"jump": true}])", "unknown step"},
        {R"([{"openEditor": ""}])", "needs a draft name"},
        {R"([{"openEditor": "a", "mode": "view"}])", "\"mode\" is"},
        {R"([{"key": "F11"}])", "step 1: \"key\" needs Escape, Tab"},
        {R"([{"key": "Tab", "mods": ["ctrl"]}])", "\"mods\" knows only \"shift\""},
        {R"([{"key": "Up", "action": "sideways"}])", "\"action\" is"},
        {R"([{"key": "Up", "action": "down", "hold": 1}])", "\"hold\" goes with a tap only"},
        {R"([{"key": "Escape", "hold": 1}])", "Escape is pressed and released at once"},
        {R"([{"pad": "X"}])", "\"pad\" needs A, B"},
        {R"([{"stick": [2, 0]}])", "\"stick\" needs a deflection"},
        {R"([{"type": 5}])", "step 1: \"type\" needs a text"},
        {R"([{"waitFor": {"network": "busy"}}])", "\"waitFor\" needs"},
        {R"([{"type": "a", "submit": "yes"}])", "\"submit\" needs true or false"},
        {R"([3])", "expected an object"},
        {R"([{"pinch": [0, 0], "to": -5}])", "\"from\" and \"to\" need distances"},
        {R"([{"tilt": [2, 0]}])", "\"tilt\" needs a lean"},
        {R"([{"tilt": "sideways"}])", "\"tilt\" needs a lean"},
        {R"([{"shake": 30}])", "\"shake\" needs seconds"},
        {R"([{"waitFor": {"state": "RUNNING"}}])",
         "step 1: \"state\" \"RUNNING\" is not one of IDLE, LOADING, RUN"},
        {"[{\"wait\": 1},\n {\"wait\" 2}]", "not valid JSON: parse error at line 2, column 10"},
        {"", "not valid JSON: parse error at line 1, column 1"},
        {R"([{"wait": 1e309}])", "not valid JSON: number overflow"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

class ScriptRunnerTest : public gametest::GameFixture {};

TEST_F(ScriptRunnerTest, ConditionsReadTheLiveGameAndDumpsCollectLabels) {
    auto* scene = engine::SceneManager::CreateScene("game");
    engine::GameObject::CreateIn(*scene, "UI")->AddComponent<OstrilonGame::UIManager>();
    WaitCondition sceneCondition;
    sceneCondition.scene = "game";
    EXPECT_TRUE(ScriptRunner::Holds(sceneCondition));
    WaitCondition state;
    state.state = "RUN";
    EXPECT_FALSE(ScriptRunner::Holds(state));  // no play controller
    WaitCondition view;
    view.view = "UI/Views/Home";
    EXPECT_FALSE(ScriptRunner::Holds(view));

    StateDump dump(root / "dump.json");
    ASSERT_TRUE(dump.Add("one"));
    ASSERT_TRUE(dump.Add("two"));
    auto text = engine::ReadWholeFile(root / "dump.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"one\""), std::string::npos);
    EXPECT_NE(text->find("\"two\""), std::string::npos);
    EXPECT_NE(text->find("\"LOGO_LAYER\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, ATimedOutWaitEndsTheRunWithCodeThreeAndAFailedDump) {
    auto steps =
        ParseScript(R"([{"waitFor": {"scene": "never"}, "timeout": 0.5}, {"dump": "unreached"}])", nullptr);
    ASSERT_TRUE(steps);
    ScriptRunner runner(std::move(*steps), root / "dump.json");
    runner.Start();
    int code = engine->Run(600);
    EXPECT_EQ(code, EXIT_STEP_FAILED);
    EXPECT_GE(engine::Time::RealtimeSinceStartupD(), 0.5);
    EXPECT_LT(engine::Time::RealtimeSinceStartupD(), 0.6);
    auto text = engine::ReadWholeFile(root / "dump.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"failed\""), std::string::npos);
    EXPECT_EQ(text->find("\"unreached\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, AWaitForDoesNotSpendItsTimeOutWhileARequestIsInFlight) {
    // The server answers after 0.3 s of wall time: far more than the 0.05 s time-out of run time that a
    // headless run would spend in three frames.
    nettest::LoopbackHttpServer server([](const nettest::RecordedRequest&) {
        return nettest::StubAnswer{200, "{}", 0.3};
    });
    auto reply = engine::SendHttp({.method = "GET", .url = server.Base() + "slow"});
    auto steps = ParseScript(R"([{"waitFor": {"scene": "never"}, "timeout": 0.05}])", nullptr);
    ASSERT_TRUE(steps);
    ScriptRunner runner(std::move(*steps), root / "dump.json");
    runner.Start();
    bool answeredBeforeTheEnd = false;
    for (int frame = 0; frame < 100000 && !runner.Finished(); ++frame) {
        engine->RunFrame();
        if (runner.Finished()) answeredBeforeTheEnd = reply->done;
        if (!reply->done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(runner.Finished());
    EXPECT_TRUE(answeredBeforeTheEnd);
    EXPECT_EQ(reply->response.status, 200);
}

}  // namespace
