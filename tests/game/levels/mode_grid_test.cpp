// A shadow or pieces level is not won by one tap at most points of the play area: only a shadow level
// whose single shadow is the rule's one right picture can be, and only on that picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/levels/level.h"
#include "game/model/level_collection.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

class ModeGridTest : public gametest::GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SetUpGame(true);
        auto text = engine::Resources::LoadText("LevelCollection");
        ASSERT_TRUE(text);
        collection = OstrilonGame::LevelCollection::Parse(*text, nullptr);
        ASSERT_TRUE(collection);
    }

    /// Loads the level afresh with its data text, taps once at (x, y) and gives it half a second; true when
    /// that won it.
    bool SingleTapWins(const OstrilonGame::LevelItem& item, float x, float y) {
        auto load = engine::SceneManager::LoadSceneAsync(item.scene);
        if (!RunUntil([&] { return load->IsDone(); }, 30) || !load->Succeeded()) {
            ADD_FAILURE() << item.scene << " does not load";
            return false;
        }
        engine::SceneManager::SetActiveScene(load->GetScene());
        auto* level = engine::SceneManager::FindObjectOfType<Base::Level>();
        bool won = false;
        if (level) {
            if (!item.data.empty()) level->data = *engine::Resources::LoadText(item.data);
            host.finished = [&](bool result) { won = won || result; };
            level->Init(&host);
            // The same shuffle on every load, so the right picture stays on one card.
            engine::Random::SetDefaultSeed(7);
            level->BeginLevel(false);
            engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint({x, y, 0});
            engine::Input::FeedPointer(0, {s.x, s.y}, true);
            Step(level, 1);
            engine::Input::FeedPointer(0, {s.x, s.y}, false);
            Step(level, 30);
        }
        auto unload = engine::SceneManager::UnloadSceneAsync(item.scene);
        RunUntil([&] { return unload->IsDone(); }, 30);
        return won;
    }
    void Step(Base::Level* level, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame();
            level->UpdateLevel(1.0f / 60);
        }
    }

    std::optional<OstrilonGame::LevelCollection> collection;
    gametest::RecordingHost host;
};

TEST_P(ModeGridTest, NoSingleTapWinsAtMostPlacesOfTheScreen) {
    const OstrilonGame::LevelItem* item = collection->Find(GetParam());
    ASSERT_NE(item, nullptr) << GetParam();
    const float xs[] = {-2.2f, -1.1f, 0.0f, 1.1f, 2.2f};
    const float ys[] = {-4.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f};
    const int points = 5 * 8;
    int wins = 0;
    for (float x : xs)
        for (float y : ys)
            wins += SingleTapWins(*item, x, y);
    // A one-shadow level is won on its picture's card (a few points); every other level by no single tap.
    const bool oneRightTap = GetParam() == "Shadow_1" || GetParam() == "Shadow_3";
    EXPECT_LE(wins, oneRightTap ? points / 8 : 0)
        << wins << " of " << points << " single taps win " << GetParam();
}

std::vector<std::string> Levels() {
    std::vector<std::string> names;
    for (const char* mode : {"Shadow", "Pieces"})
        for (int i = 1; i <= 10; ++i)
            names.push_back(std::string(mode) + "_" + std::to_string(i));
    return names;
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeGridTest, ::testing::ValuesIn(Levels()));

}  // namespace
