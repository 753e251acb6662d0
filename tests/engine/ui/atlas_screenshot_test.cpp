// The build's atlas sprites drawn through the GL renderer: a sliced panel and button from the UI kit, a
// Twemoji picture, and a white piece scaled up over a dark sky to show that its edges carry no dark fringe.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/folders.h"
#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_overlay.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_sprite.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

using engine::Color32;
using engine::Vector2;

class AtlasScreenshotTest : public enginetest::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        if (IsSkipped()) return;
        if (engine::Folders::GeneratedAssetsFolder().empty()) GTEST_SKIP() << "no generated assets";
        engine::RegisterUiComponents();
        overlay = &engine::UiOverlay::Install(*engine);
        MakeCamera("Main Camera", {0, 0, -10}, 5)->backgroundColor = {0, 0, 0.5f, 1};
        root = Make("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->referenceResolution = {WIDTH, HEIGHT};
    }
    void TearDown() override {
        engine::UiSprites::Clear();
        GLFixture::TearDown();
    }
    /// An image widget with its bottom-left corner at `corner` (pixels from the screen's bottom left).
    engine::UiImage* Picture(const char* sprite, Vector2 corner, Vector2 size, bool sliced) {
        engine::GameObject* o = engine::GameObject::Create(sprite, &root->GetTransform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchor({0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = corner;
        rt->sizeDelta = size;
        auto* image = o->AddComponent<engine::UiImage>();
        image->sprite = sprite;
        if (sliced) image->type = engine::ImageType::SLICED;
        return image;
    }

    engine::GameObject* root = nullptr;
    engine::UiOverlay* overlay = nullptr;
};

TEST_F(AtlasScreenshotTest, KitAndPicturesDrawFromTheirAtlases) {
    ASSERT_NE(engine::UiSprites::Find("Art/ui/panel"), nullptr) << "the UI atlas was not built";
    Picture("Art/ui/panel", {10, 186}, {160, 130}, true);
    Picture("Art/ui/button_pill_green", {10, 62}, {160, 120}, true);
    Picture("Art/emoji/apple", {20, 2}, {56, 56}, false);
    Picture("Art/ui/confetti_circle", {100, 2}, {56, 56}, false);
    overlay->OnRender();
    const engine::Image image = Draw();
    if (const char* keep = std::getenv("OSTRILON_KEEP_SCREENSHOT")) image.SavePng(keep);

    auto at = [&image](int x, int y) { return image.GetPixel(x, y); };  // captures count rows from the bottom
    const Color32 panelMiddle = at(90, 252);
    EXPECT_GT(panelMiddle.r, 240);  // the cream of the palette, stretched from the sliced middle
    EXPECT_GT(panelMiddle.g, 230);
    EXPECT_LT(panelMiddle.b, 245);
    EXPECT_TRUE(enginetest::Near(at(11, 315), {0, 0, 128, 255}, 8)) << at(11, 315);  // rounded corner: sky
    const Color32 button = at(90, 130);
    EXPECT_GT(button.g, 150);
    EXPECT_LT(button.r, 150);
    const Color32 apple = at(48, 24);
    EXPECT_GT(apple.r, 150);
    EXPECT_LT(apple.g, 100);
    // White over dark blue, filtered up threefold: every edge pixel lies between the two, none darker.
    for (int y = 2; y < 58; ++y) {
        for (int x = 100; x < 156; ++x) {
            const Color32 c = at(x, y);
            ASSERT_GE(c.b, 120) << "dark fringe at " << x << "," << y;
            ASSERT_LE(std::abs(int(c.r) - int(c.g)), 6) << x << "," << y;
        }
    }
    EXPECT_GT(at(128, 30).r, 240);  // the piece's middle is white
}

}  // namespace
