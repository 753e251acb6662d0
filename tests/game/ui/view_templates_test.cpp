// Every view path of the game opens from its template on its layer, and each pop-up closes through its
// own close (or back) button.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/preferences.h"
#include "engine/ui/toggle.h"
#include "game/automation/widget_walk.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::UILayer;

class ViewTemplatesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        engine::RegisterPhysics3DComponents();  // the editor's scene holds colliders
        auto* scene = engine::SceneManager::CreateScene("game");
        ui = engine::GameObject::CreateIn(*scene, "UI")->AddComponent<OstrilonGame::UIManager>();
    }
    OstrilonGame::UIManager* ui = nullptr;
};

TEST_F(ViewTemplatesTest, EveryViewOpensOnItsLayerAndClosesThroughItsButton) {
    struct Case {
        const char* path;
        UILayer layer;
        const char* close;  // the button that closes it, or null for views the flow closes
    };
    const Case cases[] = {
        {"UI/Views/Splash", UILayer::LOGO_LAYER, nullptr},
        {"UI/Views/Home", UILayer::FOREGROUND, nullptr},
        {"UI/Views/HUD", UILayer::FOREGROUND, nullptr},
        {"UI/Views/Rate", UILayer::FOREGROUND, "LaterButton"},
        {"UI/Views/Hint", UILayer::OVERLAY, "CloseButton"},
        {"UI/Views/MoreHint", UILayer::OVERLAY, "CloseButton"},
        {"UI/Views/Setting", UILayer::OVERLAY, "CloseButton"},
        {"UI/Views/Languages", UILayer::OVERLAY, "CloseButton"},
        {"UI/Views/OutOfHearts", UILayer::OVERLAY, "CloseButton"},
        {"UI/Views/DailyReward", UILayer::OVERLAY, "CloseButton"},
        {"UI/Views/NewVersion", UILayer::OVERLAY, "CloseButton"},
        {"UI/Views/DrawEditor", UILayer::FOREGROUND, nullptr},
        {"UI/Views/Confirm", UILayer::OVERLAY, "NoButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        gametest::LogCapture log;
        OstrilonGame::UIView* opened = nullptr;
        ui->PushView(c.path, c.layer, [&](OstrilonGame::UIView* v) { opened = v; });
        ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 600));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->ViewPath(), c.path);
        EXPECT_EQ(opened->GetLayer(), c.layer);
        for (const auto& line : log.lines)
            EXPECT_NE(line.level, engine::LogLevel::ERROR) << line.tag << " " << line.message;
        if (!c.close) {
            ui->PopView(c.layer);
        } else {
            engine::GameObject* button = OstrilonGame::Automation::FindPressable(std::string("*/") + c.close);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(OstrilonGame::Automation::PressObject(*button));
        }
        ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 600));
        EXPECT_TRUE(ui->IsLayerEmpty(c.layer));
        Frames(1);  // the closed view's object goes at the end of the frame
        EXPECT_TRUE(ui->OpenViews(c.layer).empty());
    }
    EXPECT_EQ(ui->CachedTemplateCount(), std::size(cases));
}

TEST_F(ViewTemplatesTest, TheSettingSwitchesDriveAndSaveTheSoundChannels) {
    auto* sound = engine::GameObject::CreateIn(*engine::SceneManager::GetSceneByName("game"), "SoundSystem")
                      ->AddComponent<OstrilonGame::SoundSystem>();
    Frames(1);
    sound->OnEnableMusic(false);  // the switches open showing the stored choices
    ui->PushView("UI/Views/Setting", UILayer::OVERLAY);
    ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 600));
    auto* music = OstrilonGame::Automation::FindPressable("*/MusicAnimator");
    auto* effects = OstrilonGame::Automation::FindPressable("*/SFXAnimator");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_FALSE(music->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_TRUE(effects->GetComponent<engine::Toggle>()->IsOn());

    // One switch for effects and ambience; each press is saved at once.
    ASSERT_TRUE(OstrilonGame::Automation::PressObject(*effects));
    EXPECT_FALSE(sound->IsSFXEnable());
    EXPECT_FALSE(sound->IsAmbEnable());
    EXPECT_EQ(sound->GetMixerValue(OstrilonGame::SoundSystem::SFX_VOLUME), -80);
    EXPECT_EQ(sound->GetMixerValue(OstrilonGame::SoundSystem::AMB_VOLUME), -80);
    std::string saved = engine::Preferences::Default().GetString("audio_settings");
    EXPECT_NE(saved.find(R"("sfxEnabled":false)"), std::string::npos) << saved;
    ASSERT_TRUE(OstrilonGame::Automation::PressObject(*music));
    EXPECT_TRUE(sound->IsMusicEnable());
    EXPECT_EQ(sound->GetMixerValue(OstrilonGame::SoundSystem::MUSIC_VOLUME), 0);

    // The language button opens the languages on top.
    auto* language = OstrilonGame::Automation::FindPressable("*/Setting/*/LanguageButton");
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(OstrilonGame::Automation::PressObject(*language));
    ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 600));
    EXPECT_EQ(ui->GetTopMenuName(UILayer::OVERLAY), "Languages");
}

}  // namespace
