// Fixture for the game's community client: the account and the level store in the scene "game", pointed
// at a loopback responder whose answers each test sets per path.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/game_object.h"
#include "game/community/level_loader.h"
#include "game/services/game_application.h"
#include "game/social/fb_manager.h"
#include "tests/engine/net/loopback_http_server.h"
#include "tests/game/game_fixture.h"

namespace gametest {

class OnlineFixture : public GameFixture {
protected:
    static constexpr const char* SALT = "TestSalt1234";

    void SetUp() override {
        GameFixture::SetUp();
        server = std::make_unique<nettest::LoopbackHttpServer>(
            [this](const nettest::RecordedRequest& r) {
                std::lock_guard lock(mutex);
                auto it = answers.find(PathOf(r));
                return it == answers.end() ? nettest::StubAnswer{404, R"({"error":"no such route"})"}
                                           : it->second(r);
            },
            /*concurrent=*/true);
        Corvane::GameApplication& services = Corvane::GameApplication::Instance();
        services.Configure({.serverOverride = server->Base()});
        services.corvaneToken = "tok";
        services.requestSalt = SALT;
        services.gameInfo.buildNumber = "7";
        engine::SceneManager::CreateScene("game");
    }
    void TearDown() override {
        server.reset();
        GameFixture::TearDown();
    }
    static std::string PathOf(const nettest::RecordedRequest& r) {
        // A connection closed before its request line (a cancelled transfer) has no target.
        return r.target.size() < 2 ? std::string() : r.target.substr(1, r.target.find('?') - 1);
    }
    void Answer(const std::string& path, nettest::StubAnswer answer) {
        AnswerWith(path, [answer](const nettest::RecordedRequest&) { return answer; });
    }
    /// Answers computed per request (on the responder's thread).
    void AnswerWith(const std::string& path,
                    std::function<nettest::StubAnswer(const nettest::RecordedRequest&)> f) {
        std::lock_guard lock(mutex);
        answers[path] = std::move(f);
    }
    /// What the social service and the authentication answer for a working account.
    void AnswerAccount(const std::string& cvuidAnswer = R"({"cvuid":"ServerPlayer0001"})") {
        Answer("social/signup",
               {200, R"({"access_token":"sess-token","id":"1234567890123456","expires_at":1})"});
        Answer("social/login",
               {200, R"({"access_token":"sess-token","id":"1234567890123456","expires_at":1})"});
        Answer("graph/me", {200, R"({"id":"1234567890123456","name":"Ada"})"});
        Answer("player/auth/v2", {200, cvuidAnswer});
    }
    OstrilonGame::FBManager& NewAccount() {
        return *engine::GameObject::Create("Account")->AddComponent<OstrilonGame::FBManager>();
    }
    OstrilonGame::LevelLoader& NewStore() {
        return *engine::GameObject::Create("Store")->AddComponent<OstrilonGame::LevelLoader>();
    }
    /// Runs frames a millisecond apart until `done` holds or `seconds` of real time passed.
    bool RunUntilReal(const std::function<bool()>& done, double seconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Starts `call`, waits for its callback and a few frames more; counts the calls.
    struct Outcome {
        int calls = 0;
        Corvane::ServerResult result;
    };
    Outcome Await(const std::function<void(Corvane::ServerCallback)>& call) {
        auto got = std::make_shared<Outcome>();
        call([got](const Corvane::ServerResult& r) {
            ++got->calls;
            got->result = r;
        });
        RunUntilReal([&] { return got->calls > 0; });
        Frames(5);
        return *got;
    }
    /// Requests the responder saw on `path`.
    std::vector<nettest::RecordedRequest> Seen(const std::string& path) {
        std::vector<nettest::RecordedRequest> out;
        for (auto& r : server->Requests())
            if (PathOf(r) == path) out.push_back(r);
        return out;
    }
    OstrilonGame::FBManager& LoggedInAccount() {
        AnswerAccount();
        OstrilonGame::FBManager& account = NewAccount();
        Frames(1);
        Outcome login = Await([&](auto done) { account.LoginRequest(done); });
        EXPECT_TRUE(login.result.Success()) << login.result.text;
        RunUntilReal([] { return OstrilonGame::FBManager::IsAuthenticated(); });
        return account;
    }

    std::unique_ptr<nettest::LoopbackHttpServer> server;
    std::mutex mutex;
    std::map<std::string, std::function<nettest::StubAnswer(const nettest::RecordedRequest&)>> answers;
};

}  // namespace gametest
