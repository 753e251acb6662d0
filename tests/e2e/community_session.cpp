// GameSession: the game's account and level store on a fresh headless engine.
#include "tests/e2e/community_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "game/services/game_application.h"
#include "game/services/tracking_manager.h"

namespace e2e {

GameSession::GameSession(const std::filesystem::path& dataDir, const SessionSettings& settings) {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::create_directories(dataDir);
    engine::Folders::SetDataFolder(dataDir);
    engine::Preferences::SetDefaultForTests(engine::Preferences::Open(dataDir / "preferences.db"));
    Corvane::GameApplication::ResetInstance();
    Corvane::GameApplication& services = Corvane::GameApplication::Instance();
    services.Configure({.serverOverride = settings.base});
    services.corvaneToken = settings.token;
    services.requestSalt = settings.salt;
    services.gameInfo.buildNumber = "7";
    Corvane::TrackingManager::Reset();
    Corvane::TrackingManager::SetServer(settings.base, settings.token);
    engine = std::make_unique<engine::Engine>();
    engine::SceneManager::CreateScene("game");
    account = engine::GameObject::Create("Account")->AddComponent<OstrilonGame::FBManager>();
    store = engine::GameObject::Create("Store")->AddComponent<OstrilonGame::LevelLoader>();
    engine->RunFrame();
}

GameSession::~GameSession() {
    engine.reset();
    Corvane::TrackingManager::Reset();
    Corvane::GameApplication::ResetInstance();
    engine::Preferences::SetDefaultForTests(nullptr);
    engine::Folders::ResetForTests();
}

bool GameSession::RunUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine->RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void GameSession::RunFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    RunUntil([&] { return std::chrono::steady_clock::now() > until; }, seconds + 1);
}

Corvane::ServerResult GameSession::Await(const std::function<void(Corvane::ServerCallback)>& call,
                                         double seconds) {
    auto calls = std::make_shared<int>(0);
    auto got = std::make_shared<Corvane::ServerResult>();
    call([calls, got](const Corvane::ServerResult& result) {
        ++*calls;
        *got = result;
    });
    EXPECT_TRUE(RunUntil([&] { return *calls > 0; }, seconds)) << "no callback";
    // A second callback would come within a few frames of the first.
    for (int i = 0; i < 5; ++i)
        engine->RunFrame();
    EXPECT_EQ(*calls, 1) << "the callback must come exactly once";
    return *got;
}

std::pair<Corvane::ServerResult, std::optional<OstrilonGame::OnlineLevel>> GameSession::AwaitLevel(
    const std::function<void(OstrilonGame::LevelLoader::LevelCallback)>& call, double seconds) {
    auto level = std::make_shared<std::optional<OstrilonGame::OnlineLevel>>();
    Corvane::ServerResult result = Await(
        [&](Corvane::ServerCallback done) {
            call([done, level](const Corvane::ServerResult& r, const OstrilonGame::OnlineLevel* record) {
                if (record) *level = *record;
                done(r);
            });
        },
        seconds);
    return {result, *level};
}

void GameSession::LogIn() {
    Corvane::ServerResult result = Await([&](Corvane::ServerCallback done) { account->LoginRequest(done); });
    ASSERT_TRUE(result.Success()) << Corvane::OutcomeName(result.outcome) << ": " << result.text;
    ASSERT_TRUE(RunUntil([&] { return OstrilonGame::FBManager::IsAuthenticated(); }))
        << "the account was not authenticated";
}

void GameSession::DestroyStore() {
    engine::Destroy(&store->GetGameObject());
    engine->RunFrame();
    store = nullptr;
}

}  // namespace e2e
