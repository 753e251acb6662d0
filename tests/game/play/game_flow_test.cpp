// Start-up and the play controller on the game's own scenes: boot order, the splash, the first level,
// results, replays, pausing and the guards of the flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/levels/trick/trick_level.h"
#include "game/model/offline_data.h"
#include "game/play/game.h"
#include "game/play/hud_view.h"
#include "game/ui/event_listener.h"
#include "game/ui/ui_manager.h"
#include "game/views/home_view.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::Game;
using OstrilonGame::UILayer;
using State = OstrilonGame::Game::State;

class GameFlowTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        // Port 9 on the loopback refuses at once: the bundled configuration is used.
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
    }
    void Boot() {
        engine::SceneManager::LoadSceneAsync("boot");
        ASSERT_TRUE(RunUntil([] { return OstrilonGame::GameSystem::Instance().IsLoaded(); }, 1200));
        Frames(3);
    }
    Game& TheGame() { return *Game::Instance(); }
    OstrilonGame::UIManager& UI() { return *OstrilonGame::UIManager::Instance(); }
    std::vector<std::string> Views(UILayer layer) {
        std::vector<std::string> paths;
        for (auto* v : UI().Stack(layer))
            paths.push_back(v->ViewPath());
        return paths;
    }
    bool RunUntilState(State s) {
        return RunUntil([&] { return TheGame().state == s && !TheGame().IsLoadingLevel(); }, 600);
    }
};

TEST_F(GameFlowTest, FreshBootLandsInTheFirstLevelBehindAThreeSecondSplash) {
    engine::SceneManager::LoadSceneAsync("boot");
    // The splash is pushed when its object appears and popped when it leaves the layer's stack.
    double pushed = -1, popped = -1;
    bool stacked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* ui = OstrilonGame::UIManager::Instance();
            double now = engine::Time::RealtimeSinceStartupD();
            if (pushed < 0 && engine::SceneManager::FindInLoadedScenes("/UI/LOGO_LAYER/Splash")) pushed = now;
            bool inStack = ui && !ui->IsLayerEmpty(UILayer::LOGO_LAYER);
            if (stacked && !inStack && popped < 0) popped = now;
            stacked = stacked || inStack;
            return OstrilonGame::GameSystem::Instance().IsLoaded();
        },
        1200));
    Frames(3);
    EXPECT_GE(popped - pushed + 1e-6, 3.0);  // frame times sum to 3 within rounding
    EXPECT_LT(popped - pushed, 3.1);
    EXPECT_EQ(TheGame().state, State::RUN);
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().CurrentMode(), 0);
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().CurrentLevelIndex(), 0);
    EXPECT_EQ(Views(UILayer::FOREGROUND), (std::vector<std::string>{"UI/Views/HUD"}));
    EXPECT_TRUE(Views(UILayer::LOGO_LAYER).empty());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("boot"), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName("tricky_1"), nullptr);
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().Player().TotalHearts(), 10);
}

TEST_F(GameFlowTest, WinGoesHomeAtResultAndTheHomeViewStartsTheNextLevel) {
    Boot();
    auto* level = TheGame().CurrentLevel();
    ASSERT_NE(level, nullptr);
    level->SetWin();
    level->SetLose();  // ignored: the level already ended
    EXPECT_EQ(TheGame().state, State::RESULT);
    EXPECT_TRUE(TheGame().hasWon);
    EXPECT_TRUE(OstrilonGame::OfflineData::GetBool("old_player"));
    ASSERT_TRUE(RunUntil([&] { return Views(UILayer::FOREGROUND).size() == 2; }, 300));
    EXPECT_EQ(Views(UILayer::FOREGROUND).back(), "UI/Views/Home");
    EXPECT_EQ(TheGame().state, State::RESULT);
    EXPECT_EQ(OstrilonGame::HomeEntry::location, OstrilonGame::HomeLocation::RESULT);
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().GetCompletedLevelsInMode(0), 1);
    auto* home = UI().GetActiveView<OstrilonGame::HomeView>(UILayer::FOREGROUND);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(RunUntil([&] { return home->state == OstrilonGame::HomeView::State::RESULT; }, 300));
    // Collecting flies the reward home and goes on to the next level by itself.
    home->OnGetButtonPressed();
    ASSERT_TRUE(RunUntilState(State::RUN));
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().Player().IQPoints(), 96);
    EXPECT_EQ(Corvane::GameApplication::Instance().GetLevelName(), "Tricky_2");
    EXPECT_FALSE(TheGame().IsLevelRefresh());
    EXPECT_EQ(Views(UILayer::FOREGROUND), (std::vector<std::string>{"UI/Views/HUD"}));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("tricky_1"), nullptr);
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().Player().TotalHearts(), 9);
}

TEST_F(GameFlowTest, HomeFromTheNextLevelOpensInGameAndPaysNothingAgain) {
    Boot();
    auto& wallet = OstrilonGame::GameSystem::Instance().Player();
    TheGame().CurrentLevel()->SetWin();
    ASSERT_TRUE(RunUntil([&] { return Views(UILayer::FOREGROUND).size() == 2; }, 300));
    auto* result = UI().GetActiveView<OstrilonGame::HomeView>(UILayer::FOREGROUND);
    ASSERT_TRUE(RunUntil([&] { return result->state == OstrilonGame::HomeView::State::RESULT; }, 300));
    result->OnGetButtonPressed();
    ASSERT_TRUE(RunUntilState(State::RUN));
    const int cashAfterWin = wallet.TotalCash();
    const int iqAfterWin = wallet.IQPoints();

    auto* hud = UI().GetActiveView<OstrilonGame::HUDView>(UILayer::FOREGROUND);
    ASSERT_NE(hud, nullptr);
    hud->OnHomebuttonPressed();
    ASSERT_TRUE(RunUntil([&] { return Views(UILayer::FOREGROUND).size() == 2; }, 300));
    auto* home = UI().GetActiveView<OstrilonGame::HomeView>(UILayer::FOREGROUND);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->location, OstrilonGame::HomeLocation::INGAME);
    EXPECT_EQ(wallet.TotalCash(), cashAfterWin);
    EXPECT_EQ(wallet.IQPoints(), iqAfterWin);
}

TEST_F(GameFlowTest, LossReplaysTheSameLevelAsARefresh) {
    Boot();
    auto* first = dynamic_cast<TrickyTest::Level*>(TheGame().CurrentLevel());
    ASSERT_NE(first, nullptr);
    // The replay may reuse the first level's memory: a handle and the instance id tell the two apart.
    const engine::Handle<TrickyTest::Level> firstHandle(first);
    const uint64_t firstId = first->InstanceId();
    first->SetLose();
    EXPECT_EQ(TheGame().state, State::RESULT);
    ASSERT_TRUE(RunUntil([&] { return TheGame().state == State::LOADING; }, 300));
    ASSERT_TRUE(RunUntilState(State::RUN));
    auto* again = dynamic_cast<TrickyTest::Level*>(TheGame().CurrentLevel());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(firstHandle);  // the lost level's scene is gone
    EXPECT_NE(again->InstanceId(), firstId);
    EXPECT_TRUE(TheGame().IsLevelRefresh());
    EXPECT_EQ(Corvane::GameApplication::Instance().GetLevelName(), "Tricky_1");
    EXPECT_FALSE(again->data.has_value());  // riddles need no data text
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().GetCompletedLevelsInMode(0), 0);
}

TEST_F(GameFlowTest, EveryLevelPlayedBootsToTheHomeViewAtStart) {
    // Every level of the bundled list, however many it holds.
    auto bundled = engine::Resources::LoadText("Data/remote_config");
    ASSERT_TRUE(bundled);
    const auto names = nlohmann::json::parse(*bundled).at("levelsData");
    for (const auto& name : names)
        Corvane::GameApplication::Instance().Played().Add(name.get<std::string>());
    Boot();
    EXPECT_EQ(TheGame().state, State::LOADING);
    EXPECT_EQ(OstrilonGame::HomeEntry::location, OstrilonGame::HomeLocation::START);
    EXPECT_EQ(Views(UILayer::FOREGROUND), (std::vector<std::string>{"UI/Views/HUD", "UI/Views/Home"}));
    EXPECT_NE(engine::SceneManager::GetSceneByName("home"), nullptr);
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().Player().IQPoints(), static_cast<int>(names.size()) * 96);
}

TEST_F(GameFlowTest, PauseIsCounted) {
    Boot();
    TheGame().PauseGame();
    TheGame().PauseGame();
    TheGame().ResumeGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    TheGame().ResumeGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    TheGame().ResumeGame();
    EXPECT_EQ(TheGame().pauseCount, 0);
    TheGame().PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    TheGame().ResumeGame();
}

TEST_F(GameFlowTest, LoadLevelWhileLoadingIsIgnored) {
    Boot();
    gametest::LogCapture log;
    TheGame().LoadLevel(true);
    TheGame().LoadLevel(false);
    int loads = 0;
    for (const auto& line : log.lines)
        loads += line.message.find("=====Load level: ") != std::string::npos;
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(RunUntilState(State::RUN));
    EXPECT_TRUE(TheGame().IsLevelRefresh());
}

TEST_F(GameFlowTest, AnActiveUserLevelLoadsDrawCustom) {
    Boot();
    auto* store = OstrilonGame::LevelLoader::Instance();
    ASSERT_NE(store, nullptr);
    store->SetActiveOnlineLevel("id1", "my draft", "", "");
    gametest::LogCapture log;
    TheGame().LoadLevel(false);
    EXPECT_TRUE(log.Has(engine::LogLevel::INFO, "[Corvane]", "=====Load level: DrawCustom"));
    // There is no draw scene yet: the failure is reported and the player is sent home.
    ASSERT_TRUE(RunUntil([&] { return Views(UILayer::FOREGROUND).size() == 2; }, 300));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "level \"DrawCustom\""));
}

TEST_F(GameFlowTest, ALevelSceneWithoutALevelIsUnloadedAndNoOtherLevelIsWiredIn) {
    Boot();
    // A stray level scene stays loaded beside the one asked for, which holds no level object.
    engine::SceneManager::LoadSceneAsync("tricky_2");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("tricky_2") != nullptr; }, 60));
    // The level asked for names a scene of one plain object, kept in the generated assets folder.
    engine::Folders::SetGeneratedAssetsFolder(root / "generated");
    std::filesystem::create_directories(root / "generated" / "scenes");
    std::ofstream(root / "generated" / "scenes" / "no_level.json")
        << R"({"name": "no_level", "objects": [{"name": "Stage"}]})";
    auto& list = Corvane::GameApplication::Instance().levelList;
    auto current = std::find(list.begin(), list.end(), Corvane::GameApplication::Instance().GetLevelName());
    ASSERT_NE(current, list.end());
    *current = "no_level";
    gametest::LogCapture log;
    TheGame().LoadLevel(false);
    ASSERT_TRUE(
        RunUntil([&] { return Views(UILayer::FOREGROUND).size() == 2 && !TheGame().IsLoadingLevel(); }, 300));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "the scene holds no level object"));
    EXPECT_EQ(TheGame().CurrentLevel(), nullptr);
    EXPECT_EQ(TheGame().state, State::IDLE);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("no_level"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("tricky_1"), nullptr);
    EXPECT_EQ(Views(UILayer::FOREGROUND).back(), "UI/Views/Home");
    EXPECT_EQ(OstrilonGame::HomeEntry::location, OstrilonGame::HomeLocation::START);
}

TEST_F(GameFlowTest, ResettingTheGameSystemTakesBackItsCallbacks) {
    auto& services = Corvane::GameApplication::Instance();
    const size_t configBefore = services.OnGameConfigLoaded.Count();
    Boot();
    auto* hub = OstrilonGame::EventListener::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(services.OnGameConfigLoaded.Count(), configBefore + 1);
    const size_t languageCallbacks = hub->LanguageChangedEvents.Count();
    OstrilonGame::GameSystem::Instance().SubscribeGameConfig();  // a second boot adds nothing
    EXPECT_EQ(services.OnGameConfigLoaded.Count(), configBefore + 1);

    OstrilonGame::GameSystem::ResetInstance();
    EXPECT_EQ(services.OnGameConfigLoaded.Count(), configBefore);
    EXPECT_EQ(hub->LanguageChangedEvents.Count(), languageCallbacks - 1);
    services.OnGameConfigLoaded.Invoke("{}");
    hub->DispatchLanguageChanged();
}

TEST_F(GameFlowTest, BootLogsItsVersionAsInformationNotAsAnError) {
    gametest::LogCapture log;
    Boot();
    EXPECT_TRUE(log.Has(engine::LogLevel::INFO, "[Corvane]", "SDK Version: "));
    EXPECT_FALSE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "SDK Version: "));
}

TEST_F(GameFlowTest, RewardedVideoReadinessReachesTheGame) {
    Boot();
    EXPECT_TRUE(TheGame().HasRewardedAds());
    int raised = 0;
    TheGame().RewardedVideoReadyEvent.Add([&] { ++raised; });
    bool rewarded = false;
    ASSERT_TRUE(OstrilonGame::GameSystem::Instance().ShowRewardedVideo([&](bool r) { rewarded = r; }));
    Frames(3);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(raised, 1);
    auto* hud = UI().GetActiveView<OstrilonGame::HUDView>(UILayer::FOREGROUND);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsSkipInteractable());
}

}  // namespace
