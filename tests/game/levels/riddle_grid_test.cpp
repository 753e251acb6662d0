// A riddle is a riddle: a single tap from a fresh start, at the points of a coarse grid over the play area,
// wins almost nowhere in any curated trick level, and a drag riddle is not won by dragging its picture in
// most directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/levels/trick/trick_level.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

class RiddleGridTest : public gametest::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { SetUpGame(true); }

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
    /// Loads the riddle afresh and drags from `from` by `length` towards `degrees` (0 is right), holding
    /// still first so the drag is no tap; then gives the level two seconds; true when that solved it.
    bool DragWins(const std::string& scene, engine::Vector3 from, float degrees, float length) {
        auto load = engine::SceneManager::LoadSceneAsync(scene);
        if (!RunUntil([&] { return load->IsDone(); }, 30) || !load->Succeeded()) {
            ADD_FAILURE() << scene << " does not load";
            return false;
        }
        engine::SceneManager::SetActiveScene(load->GetScene());
        auto* level = engine::SceneManager::FindObjectOfType<TrickyTest::Level>();
        bool won = false;
        if (level) {
            host.finished = [&](bool result) { won = won || result; };
            level->Init(&host);
            level->BeginLevel(false);
            const float radians = degrees * 3.14159265f / 180;
            const engine::Vector3 to =
                from + engine::Vector3(std::cos(radians), std::sin(radians), 0) * length;
            auto feed = [](engine::Vector3 world, bool down) {
                engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(world);
                engine::Input::FeedPointer(0, {s.x, s.y}, down);
            };
            feed(from, true);
            Step(level, 12);
            for (int i = 1; i <= 30; ++i) {
                feed(engine::Vector3::Lerp(from, to, i / 30.0f), true);
                Step(level, 1);
            }
            feed(to, false);
            Step(level, 120);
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

struct DragRiddle {
    int number;
    engine::Vector3 picture;  // where the picture to drag lies
    int rightWays;            // how many of the eight directions may win (the one towards the answer)
};

class DragRiddleTest : public RiddleGridTest {};

TEST_F(DragRiddleTest, DraggingThePictureInMostDirectionsDoesNotSolveIt) {
    // The cloud only uncovers the star (a tap wins); the log lies below the river it bridges; the
    // chicken's farm stays shut while the cars drive.
    const DragRiddle riddles[] = {{4, {0.8f, 0.3f, 0}, 0},    {7, {1.5f, 1.9f, 0}, 3},
                                  {8, {-0.05f, -1.6f, 0}, 3}, {31, {-1.3f, 1.3f, 0}, 0},
                                  {37, {1.0f, 1.2f, 0}, 1},   {40, {-0.2f, -2.75f, 0}, 0},
                                  {44, {-1.6f, -2.3f, 0}, 0}, {49, {0.4f, -1.6f, 0}, 0}};
    for (const DragRiddle& r : riddles) {
        const std::string scene = "tricky_" + std::to_string(r.number);
        int wins = 0;
        for (int way = 0; way < 8; ++way)
            wins += DragWins(scene, r.picture, way * 45.0f, 1.6f);
        EXPECT_LE(wins, r.rightWays) << scene;
    }
}

// One test per curated riddle, so they run side by side.
INSTANTIATE_TEST_SUITE_P(Riddles, RiddleGridTest, ::testing::Range(1, 51));

}  // namespace
