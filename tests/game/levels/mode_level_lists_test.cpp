// Bomb and zoom levels whose data text cannot be played are left out of their mode's list, with an error
// line naming the level and why, while the sound ones of the same scene stay.
#include <gtest/gtest.h>

#include "game/core/game_system.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameSystem;

class ModeLevelListsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteAsset("Data/mode_data.txt",
                   "{MultipleChoice}\nid = 0\nlevels = 3\nunlock = 0\n{BombNumber}\nid = 1\nlevels = "
                   "4\nunlock = 0\n");
        WriteAsset("LevelCollection.json", R"({"items": [
            {"name": "Plain", "scene": "choice_1"},
            {"name": "ZoomGood", "scene": "choice_zoom", "data": "Levels/ZoomGood"},
            {"name": "ZoomMissing", "scene": "choice_zoom", "data": "Levels/ZoomMissing"},
            {"name": "BombGood", "scene": "bomb", "data": "Levels/BombGood"},
            {"name": "BombGap", "scene": "bomb", "data": "Levels/BombGap"},
            {"name": "BombTwice", "scene": "bomb", "data": "Levels/BombTwice"},
            {"name": "BombNoText", "scene": "bomb", "data": "Levels/BombNoText"}]})");
        WriteAsset("Art/ZoomIn/tiger.png", "");
        WriteAsset("Levels/ZoomGood.txt", "tiger 0.3 0.1 0.4\n");
        WriteAsset("Levels/ZoomMissing.txt", "lion 0.3 0.1 0.4\n");
        WriteAsset("Levels/BombGood.txt", "3 1 2\n");
        WriteAsset("Levels/BombGap.txt", "1 2 4\n");
        WriteAsset("Levels/BombTwice.txt", "1 2 2\n");
        Corvane::GameApplication::Instance().levelList = {"Plain",   "ZoomGood",  "ZoomMissing", "BombGood",
                                                          "BombGap", "BombTwice", "BombNoText"};
    }
};

TEST_F(ModeLevelListsTest, BrokenDataTextsAreLeftOutOfTheirLists) {
    gametest::LogCapture log;
    ASSERT_TRUE(GameSystem::Instance().Init());
    GameSystem::Instance().OnGameConfigLoaded("{}");
    EXPECT_EQ(GameSystem::Instance().LevelModes(), (std::vector<std::vector<int>>{{0, 1}, {3}}));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::ERROR, "[Corvane]", "ZoomMissing is left out of its list: no picture"));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::ERROR, "[Corvane]", "BombGap is left out of its list: the numbers skip 3"));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::ERROR, "[Corvane]", "BombTwice is left out of its list: two bombs"));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "BombNoText is left out of its list"));
    EXPECT_FALSE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "BombGood"));
}

}  // namespace
