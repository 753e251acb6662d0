// The settings view's hidden debug entry (Morse letters on the two switches), and the languages view
// switching every visible label in one frame and keeping the choice.
#include "game/views/setting_view.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/localisation/auto_load_localization.h"
#include "game/localisation/localization.h"
#include "game/services/game_application.h"
#include "game/ui/ui_manager.h"
#include "game/views/languages_view.h"
#include "game/views/localized_text.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::SettingView;

class SettingViewTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* scene = engine::SceneManager::CreateScene("game");
        view = engine::GameObject::CreateIn(*scene, "Setting")->AddComponent<SettingView>();
        Services().debugCode = "ab";
        view->OnLoaded();
    }
    Corvane::GameApplication& Services() { return Corvane::GameApplication::Instance(); }
    /// Taps a letter: '0' the effects switch (a dot), '1' the music switch (a dash), one frame apart.
    void Tap(const std::string& symbols) {
        for (char s : symbols) {
            if (s == '0')
                view->OnSFXTogglePressed();
            else
                view->OnMusicTogglePressed();
            Frames(1);
        }
    }
    /// Waits out the letter's second.
    void Pause() { Frames(62); }
    SettingView* view = nullptr;
};

TEST_F(SettingViewTest, MorseCodeMapCoversLettersAndDigits) {
    const auto& map = SettingView::MorseCodeMap();
    EXPECT_EQ(map.size(), 36u);
    EXPECT_EQ(map.at("01"), 'a');
    EXPECT_EQ(map.at("1000"), 'b');
    EXPECT_EQ(map.at("1100"), 'z');
    EXPECT_EQ(map.at("11111"), '0');
    EXPECT_EQ(map.at("01111"), '1');
}

TEST_F(SettingViewTest, DotThenDashWithinASecondEntersA) {
    Tap("01");
    EXPECT_EQ(view->CurrentCheatSignal(), "01");
    EXPECT_EQ(view->CurrentCheatWord(), "");
    Pause();
    EXPECT_EQ(view->CurrentCheatSignal(), "");
    EXPECT_EQ(view->CurrentCheatWord(), "a");
    EXPECT_FALSE(Services().isDebugMode);
}

TEST_F(SettingViewTest, TheWholeCodeEntersDebugModeAndSaysSo) {
    auto* label = engine::GameObject::CreateIn(*engine::SceneManager::GetSceneAt(0), "DebugInfo")
                      ->AddComponent<engine::Text>();
    view->debugInfo = engine::Handle<engine::Text>(label);
    Tap("01");
    Pause();
    Tap("1000");
    EXPECT_FALSE(Services().isDebugMode);  // the letter ends only after its second
    Pause();
    EXPECT_TRUE(Services().isDebugMode);
    EXPECT_EQ(label->text, "Cheat Activated");
    EXPECT_EQ(view->CurrentCheatWord(), "");
}

TEST_F(SettingViewTest, SixSymbolsOrAWrongOrUnknownLetterClearTheWord) {
    Tap("01");
    Pause();
    ASSERT_EQ(view->CurrentCheatWord(), "a");
    Tap("000000");  // no letter has six symbols
    EXPECT_EQ(view->CurrentCheatWord(), "");
    EXPECT_EQ(view->CurrentCheatSignal(), "");

    Tap("01");
    Pause();
    Tap("0");  // e where b belongs
    Pause();
    EXPECT_EQ(view->CurrentCheatWord(), "");
    // The entry starts over from the first letter.
    Tap("01");
    Pause();
    Tap("1000");
    Pause();
    EXPECT_TRUE(Services().isDebugMode);
}

TEST_F(SettingViewTest, LettersTappedWithoutAPauseRunTogether) {
    // "a" then "b" without the pause is the signal 011000: six symbols, cleared.
    Tap("011000");
    Pause();
    EXPECT_EQ(view->CurrentCheatWord(), "");
    EXPECT_FALSE(Services().isDebugMode);
    // A code letter tapped as a whole but wrong first letter: "b" first.
    Tap("1000");
    Pause();
    EXPECT_EQ(view->CurrentCheatWord(), "");
}

class LanguagesViewTest : public gametest::GameFixture {
protected:
    void SetUp() override { SetUpGame(true); }
    void Boot() {
        engine::SceneManager::LoadSceneAsync("boot");
        ASSERT_TRUE(RunUntil([] { return OstrilonGame::GameSystem::Instance().IsLoaded(); }, 1200));
        Frames(3);
    }
};

TEST_F(LanguagesViewTest, PressingChineseChangesEveryLabelInTheSameFrameAndIsKept) {
    engine::Preferences::Default().SetString("language", "EN");
    Boot();
    auto* ui = OstrilonGame::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->PushView("UI/Views/Setting", OstrilonGame::UILayer::OVERLAY);
    ui->PushView("UI/Views/Languages", OstrilonGame::UILayer::OVERLAY);
    ASSERT_TRUE(RunUntil([&] { return ui->Stack(OstrilonGame::UILayer::OVERLAY).size() == 2; }, 300));
    Frames(30);
    auto* languages =
        dynamic_cast<OstrilonGame::LanguagesView*>(ui->Stack(OstrilonGame::UILayer::OVERLAY).back());
    ASSERT_NE(languages, nullptr);
    engine::GameObject* zh = languages->GetGameObject().Find("Panel/Content/ZH");
    ASSERT_NE(zh, nullptr);
    for (const char* code : {"EN", "ES", "AR"})
        EXPECT_NE(languages->GetGameObject().Find(std::string("Panel/Content/") + code), nullptr);

    // Every localised label on the overlay, with its English text.
    std::vector<std::pair<engine::Text*, std::string>> labels;
    for (auto* view : ui->Stack(OstrilonGame::UILayer::OVERLAY)) {
        std::vector<OstrilonGame::LocalizedText*> found;
        view->GetGameObject().GetComponentsInChildren(found);
        for (auto* localized : found)
            if (auto* text = localized->GetComponent<engine::Text>()) labels.emplace_back(text, text->text);
        std::vector<OstrilonGame::AutoLoadLocalizationUGUI*> components;
        view->GetGameObject().GetComponentsInChildren(components);
        for (auto* localized : components)
            if (auto* text = localized->UpdateText.Get()) labels.emplace_back(text, text->text);
    }
    ASSERT_GE(labels.size(), 4u);
    const uint64_t frame = engine::Time::FrameCount();
    zh->GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_EQ(engine::Time::FrameCount(), frame + 1);
    EXPECT_EQ(OstrilonGame::Localization::CurrentLanguageCode(), "ZH");
    for (auto& [text, english] : labels)
        EXPECT_NE(text->text, english) << english << " did not change";
    EXPECT_EQ(engine::Preferences::Default().GetString("language"), "ZH");
    // The languages view closes itself.
    ASSERT_TRUE(RunUntil([&] { return ui->Stack(OstrilonGame::UILayer::OVERLAY).size() == 1; }, 300));
}

}  // namespace
