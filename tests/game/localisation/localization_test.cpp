// Localisation: the language file rules, the start-up choice, unknown languages, font bundles loaded and
// unloaded with their one fallback, and labels following a switch.
#include "game/localisation/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/ui/text.h"
#include "game/ui/event_listener.h"
#include "game/views/localized_text.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::LanguageData;
using OstrilonGame::Localization;

class LocalizationTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const char* lang = std::getenv("LANG");
        savedLang = lang ? lang : "";
        hadLang = lang != nullptr;
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "C.UTF-8", 1);
        WriteAsset("Localizations/LanguageData.json", R"({"infos": [
            {"Name": "EN", "RegularFont": "Default", "RegularMaterial": "Default", "OutlineMaterial": "Bold"},
            {"Name": "ES", "displayName": "Español", "RegularFont": "Default", "OutlineMaterial": "Bold"},
            {"Name": "ZH", "bundlePath": "Bundles/ZH.json", "fontPath": "Sans-Regular"},
            {"Name": "JA", "bundlePath": "Bundles/JA.json", "fontPath": "NotoSansJP-Regular",
             "outlineMaterialPath": "NotoSansJP-Bold"}]})");
        WriteAsset("Bundles/JA.json", R"({"fonts": {
            "notosansjp-regular": {"file": "NotoSansCJK-Regular.ttc", "index": 0},
            "notosansjp-bold": {"file": "NotoSansCJK-Bold.ttc", "index": 0}}})");
        WriteAsset("Bundles/ZH.json",
                   R"({"fonts": {"sans-regular": {"file": "NotoSansCJK-Regular.ttc", "index": 2}}})");
        WriteAsset("Localizations/EN.txt", "UI_PLAY|Play\nUI_LEVEL|Level {0}\n");
        WriteAsset("Localizations/ES.txt", "UI_PLAY|Jugar\nUI_LEVEL|Nivel {0}\n");
        WriteAsset("Localizations/ZH.txt", "UI_PLAY|开始\nUI_LEVEL|第{0}关\n");
        WriteAsset("Localizations/JA.txt", "UI_PLAY|プレイ\n");
        scene = engine::SceneManager::CreateScene("game");
        engine::GameObject::CreateIn(*scene, "Hub")->AddComponent<OstrilonGame::EventListener>();
    }
    void TearDown() override {
        if (hadLang)
            ::setenv("LANG", savedLang.c_str(), 1);
        else
            ::unsetenv("LANG");
        Localization::SetLanguageOverride("");
        GameFixture::TearDown();
    }
    Localization* Make() {
        return engine::GameObject::CreateIn(*scene, "Localization")->AddComponent<Localization>();
    }
    engine::Scene* scene = nullptr;
    std::string savedLang;
    bool hadLang = false;
};

TEST_F(LocalizationTest, LanguageFileRules) {
    gametest::LogCapture log;
    ASSERT_TRUE(
        Localization::LoadLanguageText("A|first|ignored after the second bar\n"
                                       "B|two\\nlines\n"
                                       "A|a later A is skipped\n"
                                       "   \n"
                                       "no bar on this line\n"
                                       "C|ends with CR\r\n"
                                       " K |spaces belong to the key\n"));
    EXPECT_EQ(Localization::GetTextWithID("A"), "first");
    EXPECT_EQ(Localization::GetTextWithID("B"), "two\nlines");
    EXPECT_EQ(Localization::GetTextWithID("C"), "ends with CR\r");
    EXPECT_EQ(Localization::GetTextWithID(" K "), "spaces belong to the key");
    EXPECT_EQ(Localization::GetTextWithID("K"), "K");
    EXPECT_EQ(Localization::GetTextWithID("UNKNOWN_KEY"), "UNKNOWN_KEY");
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, Localization::TAG, "no bar on this line - "));

    // A text with no line keeps the table.
    EXPECT_FALSE(Localization::LoadLanguageText("\n  \n"));
    EXPECT_EQ(Localization::GetTextWithID("A"), "first");

    auto problems = Localization::CheckLanguageText("A|x\n\nbad line\n|no key\nC|cr\r\n");
    EXPECT_EQ(problems, (std::vector<std::string>{"line 3: no '|' between key and text", "line 4: empty key",
                                                  "line 5: ends with a carriage return, which would be part "
                                                  "of the text"}));
    EXPECT_EQ(Localization::KeysOf("A|1\nB|2\nA|3\n"), (std::vector<std::string>{"A", "B"}));
}

TEST_F(LocalizationTest, SystemLanguageMapping) {
    const std::pair<const char*, const char*> cases[] = {{"it_IT.UTF-8", "EN"},
                                                         {"zh_TW.UTF-8", "ZH"},
                                                         {"zh_CN", "ZH"},
                                                         {"zh-Hant", "ZH"},
                                                         {"Chinese Traditional", "ZH"},
                                                         {"ar_EG.UTF-8", "AR"},
                                                         {"es_MX", "ES"},
                                                         {"ja_JP", "JA"},
                                                         {"pt_BR@euro", "PT"},
                                                         {"", "EN"},
                                                         {"C", "EN"},
                                                         {"sv_SE", "EN"}};
    for (auto [locale, code] : cases)
        EXPECT_EQ(Localization::CodeForSystemLanguage(locale), code) << locale;
}

TEST_F(LocalizationTest, StartUpChoiceSavedThenSystemThenOverride) {
    ::setenv("LANG", "it_IT.UTF-8", 1);
    Localization* loc = Make();
    loc->Initialize();
    EXPECT_EQ(loc->CurrentLanguage(), "EN");  // Italian is not shipped
    EXPECT_EQ(engine::Preferences::Default().GetString(Localization::SAVE_LANG), "EN");
    engine::Destroy(&loc->GetGameObject());
    Frames(1);

    engine::Preferences::Default().DeleteKey(Localization::SAVE_LANG);
    ::setenv("LANG", "zh_TW.UTF-8", 1);
    loc = Make();
    loc->Initialize();
    EXPECT_EQ(loc->CurrentLanguage(), "ZH");
    EXPECT_EQ(Localization::GetTextWithID("UI_PLAY"), "开始");
    engine::Destroy(&loc->GetGameObject());
    Frames(1);

    // The saved choice wins over the system language; the override wins for one run without saving.
    engine::Preferences::Default().SetString(Localization::SAVE_LANG, "ES");
    Localization::SetLanguageOverride("JA");
    loc = Make();
    loc->Initialize();
    EXPECT_EQ(loc->CurrentLanguage(), "JA");
    engine::Destroy(&loc->GetGameObject());
    Frames(1);
    Localization::SetLanguageOverride("");
    engine::Preferences::Default().SetString(Localization::SAVE_LANG, "ES");
    loc = Make();
    loc->Initialize();
    EXPECT_EQ(loc->CurrentLanguage(), "ES");
    EXPECT_EQ(Localization::GetTextWithID("UI_PLAY"), "Jugar");
}

TEST_F(LocalizationTest, UnknownLanguageFallsBackToEnglishAndMissingFileKeepsTexts) {
    gametest::LogCapture log;
    Localization* loc = Make();
    loc->LoadLanguage("ES", true, nullptr);
    loc->LoadLanguage("KL", false, nullptr);
    EXPECT_EQ(loc->CurrentLanguage(), "EN");
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, Localization::TAG, "Language KL has not supported yet"));
    EXPECT_EQ(Localization::GetTextWithID("UI_PLAY"), "Play");

    WriteAsset("Localizations/ES.txt", "");
    loc->LoadLanguage("ES", false, nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, Localization::TAG, "Cannot find language ES"));
    EXPECT_EQ(Localization::GetTextWithID("UI_PLAY"), "Play");
}

TEST_F(LocalizationTest, JapaneseBundleFontFallsBackToEnglishOnlyAndIsUnloadedOnLeaving) {
    Localization* loc = Make();
    loc->LoadLanguage("EN", true, nullptr);
    engine::Font* english = engine::FontLibrary::Get("Default");
    ASSERT_NE(english, nullptr);
    const size_t englishFaces = english->FaceCount();

    loc->LoadLanguage("JA", false, nullptr);
    const OstrilonGame::LanguageInfo* ja = loc->CurrentLanguageInfo();
    ASSERT_NE(ja, nullptr);
    EXPECT_EQ(loc->LoadedFontBundle(), "Bundles/JA.json");
    ASSERT_TRUE(engine::FontLibrary::Has(ja->RegularFont)) << ja->RegularFont;
    engine::Font* font = engine::FontLibrary::Get(ja->RegularFont);
    // The bundle's face first, then exactly the English font's faces.
    ASSERT_EQ(font->FaceCount(), 1 + englishFaces);
    EXPECT_NE(font->FacePath(0).find("NotoSansCJK-Regular.ttc"), std::string::npos);
    for (size_t i = 0; i < englishFaces; ++i)
        EXPECT_EQ(font->FacePath(1 + i), english->FacePath(i));
    EXPECT_EQ(font->FaceFor(U'あ'), 0);
    EXPECT_NE(ja->OutlineMaterial, ja->RegularFont);
    const std::string regular = ja->RegularFont, outline = ja->OutlineMaterial;

    loc->LoadLanguage("EN", false, nullptr);
    EXPECT_FALSE(engine::FontLibrary::Has(regular));
    EXPECT_FALSE(engine::FontLibrary::Has(outline));
    EXPECT_EQ(loc->LoadedFontBundle(), "");
    EXPECT_TRUE(loc->Languages().Find("JA")->RegularFont.empty());
    EXPECT_EQ(loc->CurrentLanguageInfo()->RegularFont, "Default");
}

TEST_F(LocalizationTest, LabelsFollowASwitchInTextAndFont) {
    Localization* loc = Make();
    loc->Initialize();
    auto* object = engine::GameObject::CreateIn(*scene, "PlayLabel");
    auto* label = object->AddComponent<engine::Text>();
    label->font = "Default";
    auto* localized = object->AddComponent<OstrilonGame::LocalizedText>();
    localized->textID = "UI_PLAY";
    auto* levelObject = engine::GameObject::CreateIn(*scene, "LevelLabel");
    auto* level = levelObject->AddComponent<engine::Text>();
    level->font = "Bold";
    auto* levelText = levelObject->AddComponent<OstrilonGame::LocalizedText>();
    levelText->textID = "UI_LEVEL";
    levelText->replaceText_0 = "7";
    Frames(1);
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(level->text, "Level 7");

    loc->SetLanguage("ZH");  // raises the language-changed event at once
    EXPECT_EQ(label->text, "开始");
    EXPECT_EQ(label->font, loc->CurrentLanguageInfo()->RegularFont);
    EXPECT_NE(label->font, "Default");
    EXPECT_EQ(level->text, "第7关");
    EXPECT_EQ(level->font, loc->CurrentLanguageInfo()->OutlineMaterial);

    loc->SetLanguage("ES");
    EXPECT_EQ(label->text, "Jugar");
    EXPECT_EQ(label->font, "Default");
    EXPECT_EQ(level->text, "Nivel 7");
    EXPECT_EQ(level->font, "Bold");
}

TEST_F(LocalizationTest, LanguageDataRejectsMalformedAssets) {
    std::string error;
    EXPECT_FALSE(LanguageData::FromJson("[]", &error));
    EXPECT_FALSE(LanguageData::FromJson(R"({"infos": [{"displayName": "x"}]})", &error));
    EXPECT_NE(error.find("/infos/0"), std::string::npos);
    EXPECT_FALSE(LanguageData::FromJson(R"({"infos": [{"Name": "EN"}, {"Name": "EN"}]})", &error));
    auto data = LanguageData::FromJson(R"({"infos": [{"Name": "EN", "LargeFontSize": 72}]})", &error);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->infos[0].GetSize(OstrilonGame::FONT_SIZE::LARGE), 72);
    EXPECT_EQ(data->infos[0].GetSize(OstrilonGame::FONT_SIZE::SUPER_LARGE), 105);
    EXPECT_EQ(data->infos[0].GetSize(static_cast<OstrilonGame::FONT_SIZE>(42)), 50);
    // 2^32 + 12 is not a font size of 12: a size beyond 32 bits keeps the default.
    data = LanguageData::FromJson(R"({"infos": [{"Name": "EN", "LargeFontSize": 4294967308}]})", &error);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->infos[0].GetSize(OstrilonGame::FONT_SIZE::LARGE),
              OstrilonGame::LanguageInfo{}.LargeFontSize);
}

}  // namespace
