// Level starts and the texture cache: with the GL renderer drawing every frame, a level started again,
// after another level, decodes no image file that an earlier start decoded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/texture.h"
#include "tests/game/draw/draw_fixture.h"

namespace drawtest {
namespace {

class LevelTexturesTest : public DrawLevelTest {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings settings;
        settings.width = 360;
        settings.height = 640;
        settings.hidden = true;
        settings.fitToDisplay = false;
        settings.vsync = false;
        window = engine::Window::Open(settings).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        SetUpGame(true);
        if (!window) GTEST_SKIP() << "no GL window on this machine";
        engine::RegisterAnimComponents();
        engine::RegisterPhysics3DComponents();
        engine::Screen::SetSize(window->Width(), window->Height());
        engine->AddOwnedModule(engine::Renderer::CreateGL(window));
    }
    /// Starts a level and draws its first half second; the image files decoded meanwhile.
    uint64_t StartAndDraw(const std::string& scene) {
        const uint64_t before = engine::Texture2D::FileDecodes();
        EXPECT_NE(Start(scene), nullptr) << scene;
        Play(0.5f);
        return engine::Texture2D::FileDecodes() - before;
    }

    void UnloadAll() {
        engine::SceneManager::UnloadAllNow();
        level = nullptr;
        Play(0.1f);
    }

    static inline engine::Window* window = nullptr;
};

TEST_F(LevelTexturesTest, ASecondStartOfALevelDecodesNoImage) {
    // The first start decodes what the level shows (the character's sheet among them) when it is drawn.
    EXPECT_GT(StartAndDraw("level_draw_1"), 0u);
    StartAndDraw("level_draw_2");
    EXPECT_EQ(StartAndDraw("level_draw_1"), 0u);
    EXPECT_EQ(StartAndDraw("level_draw_2"), 0u);
}

TEST_F(LevelTexturesTest, SheetsNobodyHoldsStayCachedUntilTheCacheIsEmptied) {
    ASSERT_GT(StartAndDraw("level_draw_1"), 0u);
    UnloadAll();
    // Nothing shows the level's sheets now, yet the cache keeps them.
    EXPECT_EQ(StartAndDraw("level_draw_1"), 0u);
    UnloadAll();
    EXPECT_GT(engine::Texture2D::UnloadUnused(), 0u);
    EXPECT_GT(StartAndDraw("level_draw_1"), 0u);
}

}  // namespace
}  // namespace drawtest
