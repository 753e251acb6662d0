// The creative screen on the game's own scenes: naming a new draft (the cut at 30 characters, the
// refusals and their messages), the draft rows, renaming in the preview popup, deleting, and a publish
// that cannot reach the server keeping the draft with a message.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/editor/draft_publisher.h"
#include "game/play/game.h"
#include "game/ui/ui_manager.h"
#include "game/views/creative_screen.h"
#include "game/views/home_view.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::CreativeScreen;
using OstrilonGame::HomeView;
using OstrilonGame::LevelLoader;
using OstrilonGame::UILayer;
using HomeState = OstrilonGame::HomeView::State;
using GameState = OstrilonGame::Game::State;

constexpr const char* LEVEL = "2\n0 2 0\nPlatformRectangle 0 0 0 2 0.5 0 0 0\n";

class CreativeScreenTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        // A server that refuses at once: publishing fails as it would offline.
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
        CreativeScreen::levelsTabID = CreativeScreen::buttonsTabID = 0;
        engine::SceneManager::LoadSceneAsync("boot");
        ASSERT_TRUE(RunUntil([] { return OstrilonGame::GameSystem::Instance().IsLoaded(); }, 1200));
        OstrilonGame::Game& game = *OstrilonGame::Game::Instance();
        ASSERT_TRUE(RunUntil(
            [&] { return Home() || (game.state == GameState::RUN && !game.IsLoadingLevel()); }, 600));
        if (!Home()) game.GoHome(true);
        ASSERT_TRUE(RunUntil([&] { return Home() && Home()->state != HomeState::NONE; }, 600));
        Store().SaveContent("Tower", LEVEL);
        Store().SetLevelPassable("Tower", true);
        Store().SaveContent("Ramp", LEVEL);
        Home()->SetState(HomeState::CREATIVE_MODE);
        Frames(2);
        ASSERT_NE(Screen(), nullptr);
    }
    HomeView* Home() {
        return OstrilonGame::UIManager::Instance()->GetActiveView<HomeView>(UILayer::FOREGROUND);
    }
    CreativeScreen* Screen() { return CreativeScreen::Instance(); }
    LevelLoader& Store() { return *LevelLoader::Instance(); }
    engine::Text* Label(const char* path) {
        engine::GameObject* found = Screen()->GetGameObject().Find(path);
        return found ? found->GetComponent<engine::Text>() : nullptr;
    }
    engine::InputField* Field(const char* path) {
        engine::GameObject* found = Screen()->GetGameObject().Find(path);
        return found ? found->GetComponent<engine::InputField>() : nullptr;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const auto& row : Screen()->Rows())
            if (row && row->GetGameObject().ActiveSelf()) names.push_back(row->ShownName());
        return names;
    }
};

TEST_F(CreativeScreenTest, ValidateInputRefusesInOrderAndKeepsTheComposedName) {
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"", "WARN_EMPTY_NAME"},
        {"    ", "WARN_EMPTY_NAME"},
        {"Tower", "WARN_NAME_EXIST"},
        {"  Tower ", "WARN_NAME_EXIST"},  // trimmed first
        {"1234567890123456789012345678901", "WARN_NAME_TOO_LONG"},
        {"a\xE2\x80\xAE"
         "b",
         "WARN_NAME_CHARACTERS"},
        {"Sky Bridge", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreativeScreen::ValidateInput(c.name), c.error) << c.name;
    std::string kept;
    EXPECT_EQ(CreativeScreen::ValidateInput(" Tower ", &kept, "Tower"), "");  // its own name, when renaming
    EXPECT_EQ(kept, "Tower");
}

TEST_F(CreativeScreenTest, NamingCutsAt30CountsAndRefusesWithTheLocalisedMessage) {
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Tower", "Ramp"}));  // in the store's order
    Screen()->OnCreateNewContentPressed();
    ASSERT_TRUE(Screen()->IsNamingShown());
    EXPECT_EQ(Label("NamingPopup/Panel/Counter")->text, "0/30");
    Screen()->OnNamingInputChange(std::string(31, 'x'));
    EXPECT_EQ(Screen()->levelName, std::string(30, 'x'));
    EXPECT_EQ(Field("NamingPopup/Panel/InputField")->Text(), std::string(30, 'x'));
    EXPECT_EQ(Label("NamingPopup/Panel/Counter")->text, "30/30");

    Screen()->OnNamingInputChange("   ");
    Screen()->OnNamingConfirmButtonPressed();
    EXPECT_TRUE(Screen()->IsNamingShown());
    EXPECT_EQ(Screen()->LastMessage(), "WARN_EMPTY_NAME");
    EXPECT_EQ(Label("NamingPopup/Panel/Message")->text, "Please give your level a name.");
    Screen()->OnNamingInputChange("Tower");
    Screen()->OnNamingConfirmButtonPressed();
    EXPECT_EQ(Screen()->LastMessage(), "WARN_NAME_EXIST");
    EXPECT_EQ(Home()->state, HomeState::CREATIVE_MODE);

    Screen()->OnNamingInputChange("  Sky Bridge ");
    Screen()->OnNamingConfirmButtonPressed();
    EXPECT_FALSE(Screen()->IsNamingShown());
    EXPECT_EQ(Store().EditLevelName(), "Sky Bridge");
    EXPECT_EQ(Home()->state, HomeState::ENTER_CREATIVE_MODE);
}

TEST_F(CreativeScreenTest, RenamingInThePreviewAndDeleting) {
    Screen()->OnPreviewLevelButtonPressed("Ramp");
    Screen()->OnFinishEditInput("Ramp");  // its own name: nothing happens
    EXPECT_TRUE(Store().IsLevelExists("Ramp"));
    Screen()->OnFinishEditInput("Tower");  // another draft's name
    EXPECT_EQ(Screen()->LastMessage(), "WARN_NAME_EXIST");
    EXPECT_TRUE(Store().IsLevelExists("Ramp"));
    Screen()->OnFinishEditInput(" Slide ");
    EXPECT_FALSE(Store().IsLevelExists("Ramp"));
    EXPECT_EQ(Store().GetLevelContent("Slide"), LEVEL);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Tower", "Slide"}));  // in place
    Screen()->OnDeleteLevelButtonPressed("Slide");
    EXPECT_FALSE(Store().IsLevelExists("Slide"));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Tower"}));
}

TEST_F(CreativeScreenTest, PublishingThatFailsKeepsTheDraftAndSaysWhy) {
    using DrawPuzzle3DGame::Editor::DraftPublisher;
    EXPECT_FALSE(DraftPublisher::Instance().Publish("Ramp"));  // never won by its maker
    EXPECT_EQ(DraftPublisher::Instance().CurrentStatus().messageKey, "UI_NOT_PASSABLE");

    // Offline, the screen says so and sends nothing.
    Screen()->OnPreviewLevelButtonPressed("Tower");
    Screen()->OnLevelSubmitButtonPressed("Tower");
    EXPECT_EQ(Screen()->LastMessage(), "UI_NO_INTERNET_CONNECTED");
    // The publisher itself, against a server that refuses the connection: the log-in fails.
    ASSERT_TRUE(DraftPublisher::Instance().Publish("Tower"));
    ASSERT_TRUE(RunUntil([] { return !DraftPublisher::Instance().IsRunning(); }, 2000));
    const DraftPublisher::Status& status = DraftPublisher::Instance().CurrentStatus();
    EXPECT_EQ(status.state, DraftPublisher::State::FAILED);
    EXPECT_EQ(status.messageKey, "UI_NO_INTERNET_CONNECTED");
    EXPECT_TRUE(Store().IsLevelExists("Tower"));
    EXPECT_TRUE(Store().IsLevelPassable("Tower"));
    EXPECT_EQ(Store().GetLevelContent("Tower"), LEVEL);
}

}  // namespace

namespace {

TEST_F(CreativeScreenTest, AWonLevelWithoutARecordSkipsTheVoteAndGoesBackWhereItCameFrom) {
    // No record of the level is cached (it was never browsed): nothing to vote on.
    Store().SetActiveOnlineLevel("unknown1", "Somebody's level", LEVEL, "Somebody");
    Home()->SetState(HomeState::VOTE_LEVEL);
    EXPECT_EQ(Home()->state, HomeState::CREATIVE_MODE);
    EXPECT_FALSE(Store().HasActivedLevel());
    EXPECT_FALSE(Home()->IsPanelShown(HomeView::VOTE_VIEW));
    // A challenge's level goes back to the main screen.
    Home()->SetState(HomeState::MAIN);
    Store().SetActiveOnlineLevel("unknown2", "A friend's level", LEVEL, "Friend");
    Store().SetChallengeID("challenge1");
    Home()->SetState(HomeState::VOTE_LEVEL);
    EXPECT_EQ(Home()->state, HomeState::MAIN);
    EXPECT_FALSE(Store().IsChallengeLevel());
}

}  // namespace

namespace {

TEST(CreativeScreenPagingTest, PopularPagesMoveThroughFetchedIdsBeforeAskingForMore) {
    // 25 popular ids: the first display shows 0-9, the next pull 10-19 without asking the store, and the
    // pull after that asks the store while the display stays at 10-19.
    int page = -1;
    EXPECT_FALSE(CreativeScreen::NextPopularPage(25, page));
    EXPECT_EQ(page, 0);
    EXPECT_FALSE(CreativeScreen::NextPopularPage(25, page));
    EXPECT_EQ(page, 1);
    EXPECT_TRUE(CreativeScreen::NextPopularPage(25, page));
    EXPECT_EQ(page, 1);
    // A list of one page or less never asks: the display just moves on.
    page = -1;
    EXPECT_FALSE(CreativeScreen::NextPopularPage(10, page));
    EXPECT_FALSE(CreativeScreen::NextPopularPage(10, page));
    EXPECT_EQ(page, 1);
}

}  // namespace
