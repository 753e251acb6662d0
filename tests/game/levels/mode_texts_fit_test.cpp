// The texts of the multiple-choice and numbered-bomb levels fit their cards in every language: each
// question (or rule) inside its level's card and each answer inside the answer card, laid out in the
// game's fonts at the sizes the scenes and the answer template give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "game/localisation/localization.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path ASSETS = fs::path(OSTRILON_SOURCE_DIR) / "assets";
// Room kept clear inside a card's edge, in label pixels (100 to a world unit).
constexpr float CARD_PAD_X = 24, CARD_PAD_Y = 18;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const Json* Child(const Json& objects, const std::string& name) {
    for (const Json& o : objects) {
        if (o.value("name", "") == name) return &o;
    }
    return nullptr;
}

const Json* Component(const Json& object, const std::string& type) {
    for (const Json& c : object["components"]) {
        if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

/// A label's font size and the card around it, read from a scene or template.
struct Card {
    float fontSize = 0;
    float width = 0, height = 0;
};

Card CardOf(const Json& objects, const std::string& label, const std::string& card) {
    Card c;
    const Json* l = Child(objects, label);
    const Json* k = Child(objects, card);
    if (!l || !k) return c;
    c.fontSize = Component(*l, "TextLabel")->value("fontSize", 48.0f);
    const Json& size = (*Component(*k, "SpriteRenderer"))["size"];
    c.width = size[0].get<float>() * 100;
    c.height = size[1].get<float>() * 100;
    return c;
}

class ModeTextsFitTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::FontLibrary::Reset();
        std::string error;
        ASSERT_TRUE(engine::FontLibrary::Load(Read(ASSETS / "Fonts/fonts.json"), &error)) << error;
        font = engine::FontLibrary::Get();
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(OstrilonGame::Localization::LoadLanguageText(
            Read(ASSETS / "Localizations" / (std::string(GetParam()) + ".txt"))));
    }
    void TearDown() override { engine::FontLibrary::Reset(); }

    void ExpectFits(const std::string& key, const Card& card) {
        ASSERT_GT(card.fontSize, 0) << key;
        const std::string text = OstrilonGame::Localization::GetTextWithID(key);
        ASSERT_NE(text, key) << GetParam() << " has no " << key;
        engine::TextSettings settings;
        settings.pixelSize = card.fontSize;
        const engine::Vector2 size = engine::MeasureText(*font, text, settings);
        EXPECT_LE(size.x, card.width - 2 * CARD_PAD_X)
            << GetParam() << " " << key << " is too wide for its card: \"" << text << "\"";
        EXPECT_LE(size.y, card.height - 2 * CARD_PAD_Y)
            << GetParam() << " " << key << " is too tall for its card: \"" << text << "\"";
    }

    engine::Font* font = nullptr;
};

TEST_P(ModeTextsFitTest, QuestionsRulesAndAnswersFitTheirCards) {
    const Json option = Json::parse(Read(ASSETS / "Templates/MultipleChoice/Option.json"));
    const Card answerCard = CardOf(option["children"], "Label", "Card");
    int levels = 0;
    for (const char* mode : {"choice", "bomb"}) {
        for (int n = 1; n <= 10; ++n) {
            const std::string level = std::string(mode) + "_" + std::to_string(n);
            // The zoom questions and the bomb levels share a scene each.
            const std::string scene =
                std::string(mode) == "bomb"                                                ? "bomb"
                : fs::exists(ASSETS / "Levels" / ("Choice_" + std::to_string(n) + ".txt")) ? "choice_zoom"
                                                                                           : level;
            const Json objects = Json::parse(Read(ASSETS / "scenes" / (scene + ".json")))["objects"];
            std::string key = level;
            for (char& c : key)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            ExpectFits(key, CardOf(objects, "Question", "Card"));
            if (std::string(mode) == "choice") {
                for (const char* letter : {"_A", "_B", "_C", "_D"})
                    ExpectFits(key + letter, answerCard);
            }
            ++levels;
        }
    }
    EXPECT_EQ(levels, 20);
}

INSTANTIATE_TEST_SUITE_P(Languages, ModeTextsFitTest, ::testing::Values("EN", "ES", "AR", "ZH"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
