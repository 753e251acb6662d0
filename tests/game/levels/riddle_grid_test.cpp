// A riddle is a riddle: a single tap from a fresh start, at the points of a coarse grid over the play area,
// wins almost nowhere in any curated trick level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/levels/trick/trick_level.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

class RiddleGridTest : public gametest::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SetUpGame(true);
        engine::RegisterPhysics2DComponents();  // the riddles that move have bodies and colliders
    }

    gametest::RecordingHost host;

    /// Loads the riddle scene afresh, begins its level without the controller, taps once at (x, y) and
    /// gives the level half a second to react; true when that solved it.
    bool SingleTapWins(const std::string& scene, float x, float y) {
        auto load = engine::SceneManager::LoadSceneAsync(scene);
        if (!RunUntil([&] { return load->IsDone(); }, 30) || !load->Succeeded()) {
            ADD_FAILURE() << scene << " does not load";
            return false;
        }
        engine::SceneManager::SetActiveScene(load->GetScene());
        auto* level = engine::SceneManager::FindObjectOfType<TrickyTest::Level>();
        EXPECT_NE(level, nullptr) << scene;
        bool won = false;
        if (level) {
            host.finished = [&](bool result) { won = won || result; };
            level->Init(&host);
            level->BeginLevel(false);
            engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint({x, y, 0});
            engine::Input::FeedPointer(0, {s.x, s.y}, true);
            Step(level, 1);
            engine::Input::FeedPointer(0, {s.x, s.y}, false);
            Step(level, 1);
            // Shakes and the scene events after them need level time, not frames.
            for (int i = 0; i < 30; ++i)
                level->UpdateLevel(1.0f / 60);
            won = won || level->HasWon();
        }
        auto unload = engine::SceneManager::UnloadSceneAsync(scene);
        RunUntil([&] { return unload->IsDone(); }, 30);
        return won;
    }
    /// Frames with the level ticked as the controller would.
    void Step(TrickyTest::Level* level, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame();
            level->UpdateLevel(1.0f / 60);
        }
    }
};

TEST_P(RiddleGridTest, NoSingleTapSolvesItAtMostPlacesOfTheScreen) {
    const float xs[] = {-2.2f, -1.1f, 0.0f, 1.1f, 2.2f};
    const float ys[] = {-3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f};
    const int points = 5 * 7;
    const std::string scene = "tricky_" + std::to_string(GetParam());
    int wins = 0;
    for (float x : xs)
        for (float y : ys)
            wins += SingleTapWins(scene, x, y);
    // At most the one or two grid points that fall on the answer itself.
    EXPECT_LE(wins, points / 12) << wins << " of " << points << " single taps solve " << scene;
}

// One test per curated riddle, so they run side by side.
INSTANTIATE_TEST_SUITE_P(Riddles, RiddleGridTest, ::testing::Range(1, 42));

}  // namespace
