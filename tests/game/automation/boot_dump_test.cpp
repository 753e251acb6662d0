// A headless boot as automation sees it: the splash on LOGO_LAYER from the first frames with the brand
// sound, then the HUD's widgets with rectangles on the screen; and pressing by pattern.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/platform/screen.h"
#include "game/automation/state_dump.h"
#include "game/automation/widget_walk.h"
#include "game/play/game.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using Json = nlohmann::json;

class BootDumpTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        engine->AddOwnedModule(std::make_unique<engine::AudioSystem>(true));
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
    }
    static Json Dump() { return Json::parse(OstrilonGame::Automation::StateDump::Capture()); }
    static bool HasSound(const Json& dump, const std::string& id) {
        for (const auto& s : dump["sounds"])
            if (s["id"] == id) return true;
        return false;
    }
};

TEST_F(BootDumpTest, TheSplashComesFirstThenTheHudWidgetsOnScreen) {
    engine::SceneManager::LoadSceneAsync("boot");
    // The splash is listed from its first frames on (while it fades in), and its brand sound starts.
    bool splashSeen = false;
    int frame = 0;
    for (; frame < 20 && !splashSeen; ++frame) {
        Frames(1);
        Json dump = Dump();
        for (const auto& v : dump["views"]["LOGO_LAYER"])
            splashSeen = splashSeen || v == "UI/Views/Splash";
    }
    EXPECT_TRUE(splashSeen) << "no splash on LOGO_LAYER in the first 20 frames";
    ASSERT_TRUE(RunUntil([] { return HasSound(Dump(), "SFX_SONIC_BRAND"); }, 30));
    Json early = Dump();
    bool splashWidgets = false;
    for (const auto& w : early["ui"])
        splashWidgets = splashWidgets || (w["view"] == "UI/Views/Splash" && w["kind"] == "image");
    EXPECT_TRUE(splashWidgets);
    for (const auto& s : early["sounds"]) {
        if (s["id"] == "SFX_SONIC_BRAND") {
            EXPECT_EQ(s["channel"], "SFX");
        }
    }

    // Then the first level with its HUD; every widget of an open view lies inside the screen.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* ui = OstrilonGame::UIManager::Instance();
            OstrilonGame::Game* game = OstrilonGame::Game::Instance();
            return ui && game && game->state == OstrilonGame::Game::State::RUN &&
                   ui->IsLayerEmpty(OstrilonGame::UILayer::LOGO_LAYER) && ui->IsReady();
        },
        2400));
    Json dump = Dump();
    EXPECT_TRUE(HasSound(dump, "SFX_SONIC_BRAND"));
    EXPECT_TRUE(dump["views"]["LOGO_LAYER"].empty());
    int hudWidgets = 0;
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    for (const auto& widget : dump["ui"]) {
        std::string path = widget["path"];
        EXPECT_EQ(path.rfind("/UI/", 0), 0u) << path;
        std::string kind = widget["kind"];
        EXPECT_TRUE(kind == "button" || kind == "toggle" || kind == "slider" || kind == "text" ||
                    kind == "image" || kind == "input")
            << kind;
        if (widget["view"] == "UI/Views/HUD") ++hudWidgets;
        const auto& r = widget["rect"];
        ASSERT_EQ(r.size(), 4u);
        float x = r[0], y = r[1], rw = r[2], rh = r[3];
        EXPECT_GE(x, -0.5f) << path;
        EXPECT_GE(y, -0.5f) << path;
        EXPECT_LE(x + rw, w + 0.5f) << path;
        EXPECT_LE(y + rh, h + 0.5f) << path;
    }
    EXPECT_GT(hudWidgets, 0);
}

TEST_F(BootDumpTest, PressPatternsFindTheFirstActiveInteractableMatch) {
    using OstrilonGame::Automation::FindPressable;
    using OstrilonGame::Automation::PathMatches;
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    for (const Case& c :
         {Case{"*/HintButton", "/UI/FOREGROUND/HUD/Top/HintButton", true},
          Case{"*/HintButton", "/UI/FOREGROUND/HUD/HintButtonIcon", false},
          Case{"/UI/*/Home/*Button", "/UI/FOREGROUND/Home/PlayButton", true},
          Case{"/UI/*/Home/*Button", "/UI/FOREGROUND/Homes/PlayButton", false}, Case{"*", "/anything", true},
          Case{"/UI/FOREGROUND/Home", "/UI/FOREGROUND/Home/Play", false},
          Case{"**/Play*", "/UI/FOREGROUND/Home/PlayButton", true}})
        EXPECT_EQ(PathMatches(c.pattern, c.path), c.matches) << c.pattern << " against " << c.path;

    engine::SceneManager::LoadSceneAsync("boot");
    ASSERT_TRUE(RunUntil([] { return OstrilonGame::UIManager::Instance() != nullptr; }, 60));
    auto* ui = OstrilonGame::UIManager::Instance();
    ui->PushView("UI/Views/DrawEditor", OstrilonGame::UILayer::FOREGROUND);
    ASSERT_TRUE(RunUntil(
        [&] { return ui->GetActiveView<OstrilonGame::UIView>(OstrilonGame::UILayer::FOREGROUND); }, 120));
    // The editor's redo button is shown but not interactable with an empty history; its home button is.
    EXPECT_EQ(FindPressable("*/DrawEditor/*/RedoButton"), nullptr);
    engine::GameObject* home = FindPressable("*/DrawEditor/*/HomeButton");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Name(), "HomeButton");
    EXPECT_TRUE(OstrilonGame::Automation::PressObject(*home));
}

}  // namespace
