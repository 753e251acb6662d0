// The label components: texts with their argument and case options, the missing-label warning, blank
// texts, fonts and sizes per language, a switch reaching them all at once, and a row of words that mirrors
// for right-to-left languages, as does a row of widgets.
#include "game/localisation/auto_load_localization.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/hit_area.h"
#include "engine/render/text_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localisation/auto_load_font.h"
#include "game/localisation/localization.h"
#include "game/localisation/mirror_for_right_to_left.h"
#include "game/localisation/text_case.h"
#include "game/localisation/text_row.h"
#include "game/ui/event_listener.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace OstrilonGame;

// Each test starts from the same four languages and a scene with a hub and a Localization, but
// with no language loaded. A test must therefore call LoadLanguage itself, before or after its
// labels start, depending on what it wants to see.
class LabelComponentsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The entries differ on purpose: EN, ES and ZH name fonts directly, while AR takes its
        // fonts from a bundle and adds a line spacing factor. ES and ZH leave out some sizes,
        // which then keep their defaults.
        WriteAsset("Localizations/LanguageData.json", R"({"infos": [
            {"Name": "EN", "RegularFont": "Default", "RegularMaterial": "Default", "OutlineMaterial": "Bold",
             "LargeFontSize": 48, "SmallFontSize": 30},
            {"Name": "ES", "RegularFont": "Default", "OutlineMaterial": "Bold", "LargeFontSize": 46},
            {"Name": "AR", "bundlePath": "Bundles/AR.json", "fontPath": "Arabic-Regular",
             "outlineMaterialPath": "Arabic-Bold", "LargeFontSize": 52, "SmallFontSize": 32,
             "lineSpacing": 0.75},
            {"Name": "ZH", "RegularFont": "Default", "OutlineMaterial": "Bold"}]})");
        // The bundle's keys are lower case while the language data asks for "Arabic-Regular" and
        // "Arabic-Bold", so the fonts are found only if letter case is ignored.
        WriteAsset("Bundles/AR.json", R"({"fonts": {
            "arabic-regular": {"file": ["NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf"]},
            "arabic-bold": {"file": ["NotoSansArabic-Bold.ttf", "NotoNaskhArabic-Bold.ttf"]}}})");
        // UI_DAY holds {0} twice to show that every occurrence is replaced, and UI_BLANK is spaces
        // only. UI_TITLE is absent here, so the title label is not checked until Spanish is
        // loaded.
        WriteAsset("Localizations/EN.txt",
                   "UI_PLAY|Play\nUI_DAY|day {0} of {0}\nUI_BLANK|   \nWORD|Which\nREST|came first?\n");
        WriteAsset(
            "Localizations/ES.txt",
            "UI_PLAY|jugar\nUI_DAY|día {0}\nUI_TITLE|¿qué TAL, señor?\nWORD|¿Qué\nREST|fue primero?\n");
        WriteAsset("Localizations/AR.txt", "UI_PLAY|العب\nUI_DAY|اليوم {0}\nWORD|أيّهما\nREST|جاء أولًا؟\n");
        WriteAsset("Localizations/ZH.txt", "WORD|哪个\nREST|先出现？\n");
        scene = engine::SceneManager::CreateScene("game");
        // The language-changed event goes through this listener, so it has to exist before any
        // label starts or any language is switched.
        engine::GameObject::CreateIn(*scene, "Hub")->AddComponent<EventListener>();
        localization = engine::GameObject::CreateIn(*scene, "Localization")->AddComponent<Localization>();
    }
    // Puts the label and the component that drives it on one object, handing back the label
    // through the second argument and the component as the result. The component acts only when
    // the next frame runs, so callers set its fields between this call and Frames(1).
    template <typename Label, typename C>
    C* Labelled(const char* name, Label** label) {
        auto* object = engine::GameObject::CreateIn(*scene, name);
        *label = object->AddComponent<Label>();
        return object->AddComponent<C>();
    }
    engine::Scene* scene = nullptr;
    Localization* localization = nullptr;
};

TEST(TextCaseTest, UpperLowerAndTitleAcrossScripts) {
    struct Case {
        const char* in;
        const char* upper;
        const char* title;
    };
    // Each row holds a rule. Title case lowers the rest of a word (TAL to Tal), skips a leading ¿
    // and does not restart after an apostrophe (Don't, not Don'T). Arabic and Chinese characters
    // have no case and stay as they are, while Latin words beside them still change.
    const Case cases[] = {
        {"año", "AÑO", "Año"},
        {"¿qué TAL, señor?", "¿QUÉ TAL, SEÑOR?", "¿Qué Tal, Señor?"},
        {"don't stop", "DON'T STOP", "Don't Stop"},
        {"łódź żółw", "ŁÓDŹ ŻÓŁW", "Łódź Żółw"},
        {"привет мир", "ПРИВЕТ МИР", "Привет Мир"},
        {"العب الآن 3", "العب الآن 3", "العب الآن 3"},
        {"第3关 play", "第3关 PLAY", "第3关 Play"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCase::ToUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(TextCase::ToTitle(c.in), c.title) << c.in;
        // The inputs may already hold capitals, so both sides are lowered before comparing: "¿qué
        // TAL, señor?" and its upper form must both give "¿qué tal, señor?".
        EXPECT_EQ(TextCase::ToLower(c.upper), TextCase::ToLower(c.in)) << c.in;
    }
}

TEST_F(LabelComponentsTest, TextComponentsApplyArgumentAndCaseAndFollowASwitch) {
    localization->LoadLanguage("EN", true, nullptr);
    engine::Text *day = nullptr, *plain = nullptr, *title = nullptr;
    engine::TextLabel* sign = nullptr;
    auto* dayText = Labelled<engine::Text, AutoLoadLocalizationUGUI>("Day", &day);
    dayText->String_ID = "UI_DAY";
    dayText->replaceText_0 = "3";
    // Naming the target label explicitly avoids the missing-label warning that a later test
    // provokes.
    dayText->UpdateText = engine::Handle<engine::Text>(day);
    auto* plainText = Labelled<engine::Text, AutoLoadLocalizationText>("Plain", &plain);
    plainText->String_ID = "UI_PLAY";
    plainText->content = engine::Handle<engine::Text>(plain);
    auto* titleText = Labelled<engine::Text, AutoLoadLocalizationUGUI>("Title", &title);
    titleText->String_ID = "UI_TITLE";
    titleText->toTitleCase = true;
    titleText->UpdateText = engine::Handle<engine::Text>(title);
    auto* signText = Labelled<engine::TextLabel, AutoLoadLocalization>("Sign", &sign);
    // This label gets no replaceText_0, so its {0} must survive as written, even through
    // upper-casing.
    signText->String_ID = "UI_DAY";
    signText->isUpperCase = true;
    signText->UpdateText = engine::Handle<engine::TextLabel>(sign);
    // The components start in this frame and write their first texts.
    Frames(1);
    EXPECT_EQ(day->text, "day 3 of 3");
    EXPECT_EQ(plain->text, "Play");
    EXPECT_EQ(sign->text, "DAY {0} OF {0}");

    localization->SetLanguage("ES");  // the event reaches every subscribed label at once
    EXPECT_EQ(day->text, "día 3");
    EXPECT_EQ(plain->text, "jugar");
    EXPECT_EQ(title->text, "¿Qué Tal, Señor?");
    EXPECT_EQ(sign->text, "DÍA {0}");
    // toTitleCase is still set, so both flags compete here. The flags are read when a text is
    // applied, hence the Refresh before the check.
    titleText->isUpperCase = true;  // upper case wins over title case
    titleText->Refresh();
    EXPECT_EQ(title->text, "¿QUÉ TAL, SEÑOR?");

    // Destroyed labels leave the event: switching again must not reach them.
    engine::Destroy(&plain->GetGameObject());
    // The frame lets the destruction take effect before the next switch. From here on, plain
    // points to a destroyed component and must not be read.
    Frames(1);
    localization->SetLanguage("EN");
    EXPECT_EQ(day->text, "day 3 of 3");
}

TEST_F(LabelComponentsTest, UnsetLabelWarnsAndUsesItsOwnAndBlankTextLeavesIt) {
    localization->LoadLanguage("EN", true, nullptr);
    // The capture has to exist before the frame below, because the warning is logged while the
    // component starts.
    gametest::LogCapture log;
    engine::Text* own = nullptr;
    auto* text = Labelled<engine::Text, AutoLoadLocalizationUGUI>("PlayLabel", &own);
    // UpdateText is left unset on purpose: the component must then find the label on its own
    // object.
    text->String_ID = "UI_PLAY";
    Frames(1);
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[Corvane]", "Missing update text for object: PlayLabel"));
    EXPECT_EQ(own->text, "Play");

    engine::TextLabel* kept = nullptr;
    auto* blank = Labelled<engine::TextLabel, AutoLoadLocalization>("Blank", &kept);
    // The text is set before the component's first frame, so a blank translation written over it
    // would show up in the check.
    kept->text = "as authored";
    blank->String_ID = "UI_BLANK";
    blank->UpdateText = engine::Handle<engine::TextLabel>(kept);
    Frames(1);
    EXPECT_EQ(kept->text, "as authored");
}

TEST_F(LabelComponentsTest, FontsAndSizesFollowTheLanguage) {
    engine::Text* title = nullptr;
    auto* titleFont = Labelled<engine::Text, AutoLoadFontUGUI>("Title", &title);
    // Outline text takes the language's OutlineMaterial as its font, other text takes RegularFont.
    // In English that is "Bold" against "Default".
    titleFont->IsOutlineText = true;
    titleFont->fontSize = FONT_SIZE::LARGE;
    engine::Text* fixed = nullptr;
    auto* fixedFont = Labelled<engine::Text, AutoLoadFontUGUI>("Fixed", &fixed);
    // This flag freezes only the size. The font still follows the language, so 27 must survive
    // while the font name changes.
    fixedFont->ShouldUpdateFontSize = false;
    fixed->fontSize = 27;
    engine::TextLabel* sign = nullptr;
    Labelled<engine::TextLabel, AutoLoadFont>("Sign", &sign);
    sign->font = "authored";
    // This is the label's own spacing, which the component has to remember. Arabic gives 0.75 *
    // 1.2 = 0.9, and leaving Arabic must give 1.2 again; scaling the current value instead would
    // leave it at 0.9.
    sign->lineSpacing = 1.2f;
    Frames(1);
    // No language yet: nothing changes.
    EXPECT_EQ(title->font, "Default");
    EXPECT_EQ(sign->font, "authored");

    localization->LoadLanguage("EN", true, nullptr);
    // The event is raised by hand after LoadLanguage so that labels already running take up the
    // language. The SetLanguage calls below raise it themselves.
    EventListener::Instance()->DispatchLanguageChanged();
    EXPECT_EQ(title->font, "Bold");
    EXPECT_EQ(title->fontSize, 48);
    EXPECT_EQ(fixed->font, "Default");
    EXPECT_EQ(fixed->fontSize, 27);
    EXPECT_EQ(sign->font, "Default");

    localization->SetLanguage("AR");
    const LanguageInfo* arabic = localization->CurrentLanguageInfo();
    ASSERT_EQ(arabic->Name, "AR");
    // Bundle fonts go by names filled in when the bundle is loaded, so the expected names are read
    // from the language info instead of being written out.
    EXPECT_EQ(title->font, arabic->OutlineMaterial);
    EXPECT_EQ(title->fontSize, 52);
    EXPECT_EQ(fixed->font, arabic->RegularFont);
    EXPECT_EQ(sign->font, arabic->RegularFont);
    // Guards the line above: were the Arabic entry to fall back to the English font, the two names
    // would still agree.
    EXPECT_NE(sign->font, "Default");
    EXPECT_FLOAT_EQ(sign->lineSpacing, 0.75f * 1.2f);  // the language's factor on the label's own

    localization->SetLanguage("ES");
    EXPECT_EQ(title->font, "Bold");
    EXPECT_EQ(title->fontSize, 46);
    EXPECT_EQ(title->fontSize, localization->CurrentLanguageInfo()->GetSize(FONT_SIZE::LARGE));
    EXPECT_FLOAT_EQ(sign->lineSpacing, 1.2f);
}

TEST_F(LabelComponentsTest, ARowOfWordsReadsInTheLanguagesOrder) {
    localization->LoadLanguage("EN", true, nullptr);
    auto* row = engine::GameObject::CreateIn(*scene, "QuestionRow");
    // Builds one word as a child of the row, with label, font and text components on the same
    // object. With no UpdateText set, the text component uses that object's label. The order of
    // the calls gives the reading order.
    auto word = [&](const char* name, const char* key) {
        auto* object = engine::GameObject::CreateIn(*scene, name);
        object->GetTransform().SetParent(&row->GetTransform(), false);
        object->AddComponent<engine::TextLabel>()->fontSize = 40;
        object->AddComponent<AutoLoadFont>();
        object->AddComponent<AutoLoadLocalization>()->String_ID = key;
        return object;
    };
    engine::GameObject* first = word("Which", "WORD");
    // The width of 3 is deliberately far too large, so the later bound of 2 holds only if the row
    // fits the area to the word.
    first->AddComponent<engine::HitArea>()->size = {3, 0.7f};
    engine::GameObject* rest = word("Question", "REST");
    rest->AddComponent<engine::HitArea>();
    row->AddComponent<TextRow>()->spacing = 0.2f;
    Frames(1);
    // Positions are local to the row, so 0 is its centre and the sign tells the side.
    auto x = [](engine::GameObject* o) { return o->GetTransform().LocalPosition().x; };
    // Read afresh on each call, because every language gives the word another width.
    auto hitWidth = [&] { return first->GetComponent<engine::HitArea>()->size.x; };
    // English: the first word on the left, the row centred, the tap area no wider than the word.
    EXPECT_LT(x(first), x(rest));
    EXPECT_LT(x(first), 0);
    EXPECT_GT(x(rest), 0);
    const float englishHit = hitWidth();
    EXPECT_GT(englishHit, 0.5f);
    EXPECT_LT(englishHit, 2.0f);
    // The right edge of the first word's area must stay left of the second word's centre, so a tap
    // meant for one does not land on the other.
    EXPECT_LT(x(first) + englishHit / 2, x(rest));

    localization->SetLanguage("AR");
    EXPECT_EQ(first->GetComponent<engine::TextLabel>()->text, "أيّهما");
    EXPECT_GT(x(first), x(rest)) << "the first Arabic word must stand on the right";
    EXPECT_GT(x(first), 0);
    // The same check mirrored: now it is the left edge of the first word that faces the second.
    EXPECT_GT(x(first) - hitWidth() / 2, x(rest));

    localization->SetLanguage("ES");
    EXPECT_LT(x(first), x(rest));
    EXPECT_EQ(first->GetComponent<engine::TextLabel>()->text, "¿Qué");

    // Chinese has no spaces between words: the two touch, as one sentence.
    localization->SetLanguage("ZH");
    // Half the area's width serves as half the word's width. With widths 0.6 and 1.2, for example,
    // the row runs from -0.9 to 0.9 with centres at -0.6 and 0.3. The edges meet at -0.3, so the
    // spacing of 0.2 is not applied.
    const float restHalf = rest->GetComponent<engine::HitArea>()->size.x / 2;
    EXPECT_NEAR(x(first) + hitWidth() / 2, x(rest) - restHalf, 0.01f);
    EXPECT_NEAR(x(first) - hitWidth() / 2, -(x(rest) + restHalf), 0.01f) << "the row is centred";
}

}  // namespace

namespace {

TEST_F(LabelComponentsTest, ARowOfWidgetsSwapsSidesForRightToLeftAndBack) {
    localization->LoadLanguage("EN", true, nullptr);
    auto* row = engine::GameObject::CreateIn(*scene, "SFXRow");
    row->AddComponent<engine::RectTransform>();
    auto* iconObject = engine::GameObject::CreateIn(*scene, "Icon");
    iconObject->GetTransform().SetParent(&row->GetTransform(), false);
    auto* icon = iconObject->AddComponent<engine::RectTransform>();
    // The icon hangs from the left edge of the row. Its off-centre pivot and non-zero y make it
    // visible which values are mirrored and which are left alone.
    icon->anchorMin = icon->anchorMax = {0, 0.5f};
    icon->pivot = {0.25f, 0.5f};
    icon->anchoredPosition = {60, 3};
    auto* mirror = row->AddComponent<MirrorForRightToLeft>();
    Frames(1);
    EXPECT_FALSE(mirror->IsMirrored());
    EXPECT_EQ(icon->anchoredPosition.x, 60);

    localization->SetLanguage("AR");
    EXPECT_TRUE(mirror->IsMirrored());
    // Anchors and pivot become 1 minus their x, so 0 turns into 1 and 0.25 into 0.75, and the
    // position changes sign. The icon's pivot, once 60 right of the left edge, is now 60 left of
    // the right edge; y does not take part.
    EXPECT_EQ(icon->anchorMin.x, 1);
    EXPECT_EQ(icon->anchorMax.x, 1);
    EXPECT_EQ(icon->pivot.x, 0.75f);
    EXPECT_EQ(icon->anchoredPosition.x, -60);
    EXPECT_EQ(icon->anchoredPosition.y, 3);
    localization->SetLanguage("AR");  // no second mirroring
    EXPECT_EQ(icon->anchoredPosition.x, -60);

    localization->SetLanguage("ES");
    // Going back must restore the authored values exactly. Exact comparison works because 0.25 and
    // 0.75 have exact binary forms.
    EXPECT_EQ(icon->anchorMin.x, 0);
    EXPECT_EQ(icon->pivot.x, 0.25f);
    EXPECT_EQ(icon->anchoredPosition.x, 60);
}

}  // namespace
