// A hidden window on SDL's offscreen driver with a GL renderer, for the screenshot tests.
#pragma once

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/math/color.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace enginetest {

/// The window is shared by the tests of a suite (opening one costs more than a test); each test gets a
/// fresh engine, scene and renderer. Tests skip when no GL context can be had.
class GLFixture : public RenderFixture {
protected:
    static constexpr int WIDTH = 180;
    static constexpr int HEIGHT = 320;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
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
        RenderFixture::SetUp();
        if (!window) GTEST_SKIP() << "no GL window on this machine";
        engine::Screen::SetSize(window->Width(), window->Height());
        renderer = engine::Renderer::CreateGL(window);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        RenderFixture::TearDown();
    }

    /// Draws one frame and reads the screen back.
    engine::Image Draw() {
        renderer->Render();
        auto image = renderer->CaptureScreen();
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::Image();
    }
    /// The screen pixel under a world point of `camera`.
    static engine::Color32 At(const engine::Image& image, const engine::Camera& camera,
                              engine::Vector3 world) {
        engine::Vector3 s = camera.WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static inline engine::Window* window = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

/// Channels within `tolerance` of each other (rasterisers and JPEG differ in the last bits).
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace enginetest

namespace engine {
/// Prints pixels in failure messages (found by argument-dependent lookup).
inline std::ostream& operator<<(std::ostream& os, Color32 c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
