// The new-version check against a loopback stub: the request it sends and when it checks again.
#include "game/core/new_version_checker.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/game_object.h"
#include "tests/engine/net/loopback_http_server.h"
#include "tests/game/game_fixture.h"

namespace {

using nettest::LoopbackHttpServer;
using nettest::RecordedRequest;
using nettest::StubAnswer;

class NewVersionCheckerTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteAsset("corvane-keys.json", R"({"corvane_token": "secret-token"})");
    }
    void Start(const LoopbackHttpServer& server, std::string build = "7") {
        auto& services = Corvane::GameApplication::Instance();
        services.Configure({.serverOverride = server.Base()});
        services.Load();
        services.gameInfo.buildNumber = std::move(build);
        auto* scene = engine::SceneManager::CreateScene("game");
        checker =
            engine::GameObject::CreateIn(*scene, "Checker")->AddComponent<OstrilonGame::NewVersionChecker>();
    }
    void Check() {
        checker->StartCheckingNewVersion(Corvane::GameApplication::Instance().gameInfo);
        for (int i = 0; i < 5000 && checker->IsChecking(); ++i) {
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(checker->IsChecking());
    }
    static std::vector<RecordedRequest> BuildRequests(LoopbackHttpServer& server) {
        std::vector<RecordedRequest> out;
        for (auto& r : server.Requests())
            if (r.target == "/rc/build") out.push_back(r);
        return out;
    }
    OstrilonGame::NewVersionChecker* checker = nullptr;
};

TEST_F(NewVersionCheckerTest, SendsTheVersionDataAndComparesBuilds) {
    LoopbackHttpServer server([](const RecordedRequest& r) {
        return r.target == "/rc/build" ? StubAnswer{200, R"({"message": "9"})"} : StubAnswer{404, ""};
    });
    Start(server);
    gametest::LogCapture log;
    Check();
    EXPECT_TRUE(checker->HasNewVersionOnStore());
    EXPECT_TRUE(checker->IsNewVersionChecked());
    auto sent = BuildRequests(server);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].Header("Corvane-Token"), "secret-token");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].body, R"({"bundleId":"com.corvane.ostrilon","platform":"android"})");
    // The comparison is developer detail: dropped at the default level, not shown as important.
    for (const auto& line : log.lines)
        EXPECT_EQ(line.message.find(" vs "), std::string::npos) << line.message;
    for (const auto& line : log.lines)
        EXPECT_EQ(line.message.find("secret-token"), std::string::npos) << line.message;
    // A usable answer is final; the home screen can clear the flag after its prompt.
    Check();
    EXPECT_EQ(BuildRequests(server).size(), 1u);
    checker->ResetChecker();
    EXPECT_FALSE(checker->HasNewVersionOnStore());
}

TEST_F(NewVersionCheckerTest, ErrorsAndUnusableAnswersAllowAnotherCheck) {
    std::vector<StubAnswer> answers = {{500, "oops"},
                                       {200, R"({"message": ""})"},
                                       {200, R"({"message": "x1"})"},
                                       {204, ""},
                                       {200, R"({"message": "7"})"}};
    std::atomic<size_t> next{0};
    LoopbackHttpServer server([&](const RecordedRequest& r) {
        if (r.target != "/rc/build") return StubAnswer{404, ""};
        return answers[std::min(next++, answers.size() - 1)];
    });
    Start(server);
    gametest::LogCapture log;
    for (int i = 0; i < 4; ++i) {
        Check();
        EXPECT_FALSE(checker->IsNewVersionChecked()) << "answer " << i;
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "Error: HTTP 500"));
    EXPECT_TRUE(log.Has(engine::LogLevel::IMPORTANT, "[NewVersionChecker]",
                        "Cannot get build number from data.message x1"));
    Check();
    EXPECT_TRUE(checker->IsNewVersionChecked());
    EXPECT_FALSE(checker->HasNewVersionOnStore());  // same build
    EXPECT_EQ(BuildRequests(server).size(), 5u);
}

TEST_F(NewVersionCheckerTest, UnreadableOwnBuildNumberIsNotAnAnswer) {
    LoopbackHttpServer server([](const RecordedRequest&) { return StubAnswer{200, R"({"message": "3"})"}; });
    Start(server, "dev");
    gametest::LogCapture log;
    Check();
    EXPECT_FALSE(checker->IsNewVersionChecked());
    EXPECT_TRUE(log.Has(engine::LogLevel::IMPORTANT, "[NewVersionChecker]",
                        "Cannot get build number from gameInfo.buildNumber dev"));
}

}  // namespace
