// A small screen drawn through the GL renderer on the offscreen driver: a sliced panel, a label with an
// inline icon and a button, checked at known pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input.h"
#include "engine/platform/folders.h"
#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_overlay.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_sprite.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

using engine::Color32;
using engine::Vector2;
using enginetest::Near;

class UiScreenshotTest : public enginetest::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        if (IsSkipped()) return;
        assets = std::filesystem::temp_directory_path() / ("ostrilon-ui-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "Textures");
        engine::Folders::SetAssetsFolder(assets);
        // A 16 x 16 panel: a 4-pixel yellow frame round a white middle; a plain red icon.
        engine::Image panel(16, 16, {255, 255, 255, 255});
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (x < 4 || y < 4 || x >= 12 || y >= 12) panel.SetPixel(x, y, {255, 255, 0, 255});
        std::ofstream(assets / "Textures/panel.png", std::ios::binary) << panel.EncodePng();
        std::ofstream(assets / "Textures/icon.png", std::ios::binary)
            << engine::Image(8, 8, {255, 0, 0, 255}).EncodePng();
        engine::UiSprites::Register("Sprites/panel",
                                    {"Textures/panel.png", {0, 0, 1, 1}, {16, 16}, {4, 4, 4, 4}});
        engine::UiSprites::Register("Sprites/icons/0", {"Textures/icon.png", {0, 0, 1, 1}, {8, 8}, {}});
        engine::RegisterUiComponents();
        engine::Input::Install(*engine);
        engine::EventSystem::Install(*engine);
        overlay = &engine::UiOverlay::Install(*engine);
        MakeCamera("Main Camera", {0, 0, -10}, 5)->backgroundColor = {0, 0, 0.5f, 1};
        BuildScreen();
    }
    void TearDown() override {
        engine::UiSprites::Clear();
        GLFixture::TearDown();
        std::filesystem::remove_all(assets);
    }
    engine::RectTransform* Widget(const std::string& name, engine::GameObject* parent, Vector2 anchor,
                                  Vector2 pos, Vector2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, &parent->GetTransform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchor(anchor);
        rt->pivot = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    void BuildScreen() {
        engine::GameObject* root = Make("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->referenceResolution = {WIDTH, HEIGHT};
        // Panel: x 10..170, y 60..260.
        auto* panel = Widget("Panel", root, {0.5f, 0.5f}, {0, 0}, {160, 200})
                          ->GetGameObject()
                          .AddComponent<engine::UiImage>();
        panel->sprite = "Sprites/panel";
        panel->type = engine::ImageType::SLICED;
        // Label: x 15..165, y 200..250, black text then a red icon.
        label = Widget("Label", &panel->GetGameObject(), {0.5f, 1}, {0, -10}, {150, 50})
                    ->GetGameObject()
                    .AddComponent<engine::Text>();
        label->text = "Go <sprite=0>";
        label->fontSize = 32;
        label->color = engine::Color::Black();
        // Button: x 40..140, y 80..120.
        auto* face = Widget("Button", &panel->GetGameObject(), {0.5f, 0}, {0, 20}, {100, 40})
                         ->GetGameObject()
                         .AddComponent<engine::UiImage>();
        face->color = engine::Color::Green();
        button = face->GetGameObject().AddComponent<engine::Button>();
    }
    engine::Image Shoot() {
        overlay->OnRender();
        return Draw();
    }
    /// The leftmost x in the label's rows where `match` holds, or -1.
    static int FirstX(const engine::Image& image, bool (*match)(Color32)) {
        for (int x = 15; x < 165; ++x)
            for (int y = 200; y < 250; ++y)
                if (match(image.GetPixel(x, y))) return x;
        return -1;
    }

    std::filesystem::path assets;
    engine::UiOverlay* overlay = nullptr;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(UiScreenshotTest, PanelLabelWithIconAndButton) {
    const engine::Image image = Shoot();
    EXPECT_TRUE(Near(image.GetPixel(5, 160), {0, 0, 128, 255}))
        << image.GetPixel(5, 160);  // the scene beside
    EXPECT_TRUE(Near(image.GetPixel(12, 160), {255, 255, 0, 255})) << image.GetPixel(12, 160);  // left frame
    EXPECT_TRUE(Near(image.GetPixel(90, 62), {255, 255, 0, 255})) << image.GetPixel(90, 62);  // bottom frame
    EXPECT_TRUE(Near(image.GetPixel(60, 160), {255, 255, 255, 255})) << image.GetPixel(60, 160);  // middle
    EXPECT_TRUE(Near(image.GetPixel(90, 100), {0, 255, 0, 255})) << image.GetPixel(90, 100);      // button

    const int text = FirstX(image, [](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; });
    const int icon = FirstX(image, [](Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; });
    ASSERT_GE(text, 0) << "no glyph pixels";
    ASSERT_GE(icon, 0) << "no icon pixels";
    EXPECT_GT(icon, text + 20);  // after "Go"
    EXPECT_GT(overlay->RunCount(), 1u);
}

TEST_F(UiScreenshotTest, PressedButtonLooksDarker) {
    engine::Input::FeedPointer(0, {90, 100}, true);
    Frames(1);
    ASSERT_TRUE(button->IsPressed());
    const engine::Image image = Shoot();
    EXPECT_TRUE(Near(image.GetPixel(90, 100), {0, 199, 0, 255}, 4)) << image.GetPixel(90, 100);
}

}  // namespace
