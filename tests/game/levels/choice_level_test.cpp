// The multiple-choice level without the play controller: shuffled answer places, the right answer and a
// wrong one, one result only, levels refused for missing texts or places, and the zoom level's picture.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/texture.h"
#include "game/levels/multiple_choice/choice_data.h"
#include "game/levels/multiple_choice/option_item.h"
#include "game/levels/multiple_choice/zoom_level.h"
#include "game/localisation/localization.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using namespace MultipleChoice;

constexpr const char* TEXTS =
    "CHOICE_T|How many?\nCHOICE_T_A|right\nCHOICE_T_B|wrong b\nCHOICE_T_C|wrong c\nCHOICE_T_D|wrong d\n";

class ChoiceLevelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        WriteAsset("Templates/Option.json",
                   R"({"name": "Option", "components": [{"type": "HitArea", "size": [2, 1]},
                       {"type": "MultipleChoice.OptionItem", "content": "Label"}],
                       "children": [{"name": "Label", "components": [{"type": "TextLabel"}]}]})");
        OstrilonGame::Localization::LoadLanguageText(TEXTS);
        engine::SceneManager::CreateScene("choice_t");
    }
    template <typename L = Level>
    L* MakeLevel(int places = 4) {
        auto* object = engine::GameObject::Create("Level");
        L* made = object->AddComponent<L>();
        made->optionTemplate.path = "Templates/Option";
        made->question = engine::GameObject::Create("Question")->AddComponent<engine::TextLabel>();
        for (int i = 0; i < places; ++i) {
            auto* place = engine::GameObject::Create("P" + std::to_string(i));
            place->GetTransform().SetPosition(engine::Vector3(static_cast<float>(i), 0, 0));
            made->positions.emplace_back(place);
        }
        made->Init(&host);
        return made;
    }
    static OptionItem* Answer(Level* level, int id) {
        return level->Options()[static_cast<size_t>(id)].Get();
    }
    void Tap(OptionItem* option) {
        engine::TouchInfo info;
        info.hit = true;
        option->OnTap(info);
    }
    gametest::RecordingHost host;
};

TEST_F(ChoiceLevelTest, AnswersTakeEveryPlaceAcrossSeedsAndTheSameSeedRepeats) {
    std::set<int> placesOfRight;
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        engine::Random::SetDefaultSeed(seed);
        Level* level = MakeLevel();
        level->BeginLevel(false);
        ASSERT_EQ(level->Options().size(), 4u);
        std::vector<int> order;
        std::set<int> distinct;
        for (int id = 0; id < 4; ++id) {
            const int place = level->PlaceOf(id);
            distinct.insert(place);
            order.push_back(place);
            // The answer stands where its place is and shows its own text.
            EXPECT_EQ(Answer(level, id)->GetTransform().Position().x, static_cast<float>(place));
        }
        EXPECT_EQ(distinct.size(), 4u) << "seed " << seed;
        EXPECT_EQ(Answer(level, 0)->content->text, "right");
        EXPECT_EQ(level->question->text, "How many?");
        placesOfRight.insert(level->PlaceOf(0));
        orders.insert(order);
        engine::Destroy(&level->GetGameObject());
        Frames(1);
    }
    EXPECT_EQ(placesOfRight.size(), 4u);
    EXPECT_GT(orders.size(), 8u);

    std::vector<int> first, again;
    for (std::vector<int>* out : {&first, &again}) {
        engine::Random::SetDefaultSeed(7);
        Level* level = MakeLevel();
        level->BeginLevel(false);
        for (int id = 0; id < 4; ++id)
            out->push_back(level->PlaceOf(id));
        engine::Destroy(&level->GetGameObject());
        Frames(1);
    }
    EXPECT_EQ(first, again);
}

TEST_F(ChoiceLevelTest, TheAnswerKeyedAWinsAndAnyOtherLosesAtOnceWithOneResult) {
    Level* level = MakeLevel();
    level->BeginLevel(false);
    Tap(Answer(level, 2));
    EXPECT_EQ(host.losses, 1);
    EXPECT_TRUE(level->HasResult());
    Tap(Answer(level, 0));
    Tap(Answer(level, 3));
    EXPECT_EQ(host.wins, 0);
    EXPECT_EQ(host.losses, 1);

    engine::Destroy(&level->GetGameObject());
    Frames(1);
    Level* again = MakeLevel();
    again->BeginLevel(true);
    Tap(Answer(again, 0));
    EXPECT_EQ(host.wins, 1);
    EXPECT_EQ(host.losses, 1);
}

TEST_F(ChoiceLevelTest, HintButtonsComeAfterTheHintTimerAndGoWithTheResult) {
    Level* level = MakeLevel();
    level->BeginLevel(false);
    for (int i = 0; i < 85; ++i)
        level->UpdateLevel(1.0f / 60);
    EXPECT_TRUE(host.hints.empty());
    for (int i = 0; i < 10; ++i)
        level->UpdateLevel(1.0f / 60);
    ASSERT_EQ(host.hints.size(), 1u);
    EXPECT_EQ(host.hints[0], Base::LevelHost::Hint::ON);
    Tap(Answer(level, 0));
    EXPECT_EQ(host.hints.back(), Base::LevelHost::Hint::OFF);
}

struct Refused {
    const char* name;
    const char* texts;
    int places;
    const char* why;
};

class ChoiceRefusalTest : public ChoiceLevelTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(ChoiceRefusalTest, IsLoggedAndOffersNoAnswers) {
    const Refused& c = GetParam();
    OstrilonGame::Localization::LoadLanguageText(c.texts);
    gametest::LogCapture log;
    Level* level = MakeLevel(c.places);
    level->BeginLevel(false);
    EXPECT_TRUE(level->Options().empty());
    EXPECT_NE(level->Refusal().find(c.why), std::string::npos) << level->Refusal();
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, Level::TAG, c.why));
    EXPECT_EQ(host.wins + host.losses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenLevels, ChoiceRefusalTest,
    ::testing::Values(Refused{"NoFourthAnswer", "CHOICE_T|Q\nCHOICE_T_A|a\nCHOICE_T_B|b\nCHOICE_T_C|c\n", 4,
                              "no text for CHOICE_T_D"},
                      Refused{"NoQuestion", "CHOICE_T_A|a\nCHOICE_T_B|b\nCHOICE_T_C|c\nCHOICE_T_D|d\n", 4,
                              "no text for CHOICE_T"},
                      Refused{"ThreePlaces", TEXTS, 3, "3 answer places, not 4"},
                      Refused{"FivePlaces", TEXTS, 5, "5 answer places, not 4"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ZoomCase {
    const char* name;
    std::vector<std::string> tokens;
    bool ok;
    float scale;
    float offsetX, offsetY;
};

class ZoomDataTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomDataTest, ReadsPictureAndCloseUp) {
    const ZoomCase& c = GetParam();
    std::string error;
    auto zoom = ReadZoomData(c.tokens, static_cast<int>(c.tokens.size()), &error);
    ASSERT_EQ(zoom.has_value(), c.ok) << error;
    if (!zoom) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(zoom->picture, c.tokens[0]);
    EXPECT_FLOAT_EQ(zoom->scale, c.scale);
    EXPECT_FLOAT_EQ(zoom->offset.x, c.offsetX);
    EXPECT_FLOAT_EQ(zoom->offset.y, c.offsetY);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, ZoomDataTest,
    ::testing::Values(ZoomCase{"Full", {"tiger", "0.25", "0.4", "0.6"}, true, 0.25f, 0.4f, 0.6f},
                      // Offsets that are not numbers count as 0.
                      ZoomCase{"OffsetsNotNumbers", {"tiger", "0.5", "left", "1e"}, true, 0.5f, 0, 0},
                      ZoomCase{"NoOffsets", {"tiger", "1"}, true, 1, 0, 0},
                      ZoomCase{"NoTokens", {}, false, 0, 0, 0},
                      ZoomCase{"NoScale", {"tiger"}, false, 0, 0, 0},
                      ZoomCase{"ScaleNotANumber", {"tiger", "big", "0", "0"}, false, 0, 0, 0},
                      ZoomCase{"ScaleAboveOne", {"tiger", "1.5", "0", "0"}, false, 0, 0, 0},
                      ZoomCase{"ScaleNegative", {"tiger", "-0.2", "0", "0"}, false, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChoiceLevelTest, ZoomLevelZoomsOutToTheWholePictureBeforeItWins) {
    ZoomLevel* level = MakeLevel<ZoomLevel>();
    auto* picture = engine::GameObject::Create("Picture");
    level->item = picture->AddComponent<ZoomItem>();
    level->item->meshRenderer = picture->AddComponent<engine::MeshRenderer>();
    level->data = "tiger 0.25 0.5 0.25";
    level->BeginLevel(false);
    ASSERT_EQ(level->Refusal(), "");
    ZoomItem* item = level->item.Get();
    // The close-up is a quarter of the picture across; the material's window lies inside the picture's
    // region of its atlas page.
    const engine::Sprite tiger = engine::Sprite::Load("Art/ZoomIn/tiger");
    ASSERT_TRUE(tiger.Valid());
    const float pageWidth = static_cast<float>(tiger.texture->Width());
    EXPECT_FLOAT_EQ(item->CurrentScale().x, 0.25f);
    EXPECT_FLOAT_EQ(item->CurrentOffset().x, 0.5f);
    EXPECT_EQ(item->meshRenderer->material.texture, tiger.texture);
    EXPECT_FLOAT_EQ(item->meshRenderer->material.textureScale.x, 0.25f * tiger.region.width / pageWidth);
    EXPECT_FLOAT_EQ(item->meshRenderer->material.textureOffset.x,
                    (tiger.region.x + 0.5f * tiger.region.width) / pageWidth);

    Tap(Answer(level, 0));
    EXPECT_TRUE(level->HasResult());
    for (int i = 0; i < 27; ++i)
        level->UpdateLevel(1.0f / 60);
    EXPECT_EQ(host.wins, 0) << "the level wins only once the zoom is over";
    EXPECT_GT(item->CurrentScale().x, 0.25f);
    EXPECT_LT(item->CurrentScale().x, 1.0f);
    for (int i = 0; i < 6; ++i)
        level->UpdateLevel(1.0f / 60);
    EXPECT_EQ(host.wins, 1);
    EXPECT_TRUE(item->HasZoomed());
    EXPECT_FLOAT_EQ(item->CurrentScale().x, 1.0f);
    EXPECT_FLOAT_EQ(item->CurrentOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(item->meshRenderer->material.textureScale.x, tiger.region.width / pageWidth);
    Tap(Answer(level, 1));
    EXPECT_EQ(host.losses, 0);
}

TEST_F(ChoiceLevelTest, ZoomLevelWithoutItsPictureIsRefused) {
    gametest::LogCapture log;
    for (const char* data : {"missing 0.25 0.5 0.5", "missing"}) {
        ZoomLevel* level = MakeLevel<ZoomLevel>();
        level->item = engine::GameObject::Create("Picture")->AddComponent<ZoomItem>();
        level->data = data;
        level->BeginLevel(false);
        EXPECT_TRUE(level->Options().empty()) << data;
        EXPECT_FALSE(level->Refusal().empty()) << data;
        engine::Destroy(&level->GetGameObject());
        Frames(1);
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, Level::TAG, "no picture \"Art/ZoomIn/missing\""));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, Level::TAG, "not one above 0 and at most 1"));
}

}  // namespace
