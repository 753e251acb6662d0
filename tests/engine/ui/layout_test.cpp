// Layout: canvas scaling, anchored and stretched rect transforms, sliced and filled images, layout groups.
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::Vector2;

TEST_F(UiFixture, AnchoredAndStretchedRectsAtTwoScreenSizes) {
    engine::RectTransform* corner = Widget("Corner", nullptr, {1, 1}, {-20, -20}, {200, 100});
    engine::RectTransform* panel = Widget("Panel", nullptr, {0, 0}, {0, 0}, {0, 0});
    panel->Stretch(10, 20, 30, 40);
    engine::RectTransform* inner = Widget("Inner", &panel->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {100, 50});

    struct Case {
        int width, height;
        float scale;
        Vector2 canvasSize;
    };
    // Matching the reference width: a wider screen is scaled up and has a shorter canvas.
    for (const Case c : {Case{1080, 1920, 1, {1080, 1920}}, Case{1440, 1920, 4.0f / 3, {1080, 1440}}}) {
        engine::Screen::SetSize(c.width, c.height);
        canvas->Layout();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        ExpectRect(corner->CanvasRect(), Rect(c.canvasSize.x - 220, c.canvasSize.y - 120, 200, 100));
        ExpectRect(corner->ScreenRect(),
                   Rect((c.canvasSize.x - 220) * c.scale, (c.canvasSize.y - 120) * c.scale, 200 * c.scale,
                        100 * c.scale));
        ExpectRect(panel->CanvasRect(), Rect(10, 20, c.canvasSize.x - 40, c.canvasSize.y - 60));
        const Vector2 mid = panel->CanvasRect().Center();
        ExpectRect(inner->CanvasRect(), Rect(mid.x - 50, mid.y - 25, 100, 50));
    }

    // Matching height on the wide screen keeps the reference height; scale multiplies about the pivot.
    canvas->matchWidthOrHeight = 1;
    panel->GetTransform().SetLocalScale({2, 2, 1});
    canvas->Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    const Vector2 mid = panel->CanvasRect().Center();
    ExpectRect(inner->CanvasRect(), Rect(mid.x - 100, mid.y - 50, 200, 100));
}

TEST_F(UiFixture, SlicedImageKeepsItsCorners) {
    engine::UiSprites::Register("Sprites/panel",
                                {"Textures/panel", Rect(0, 0, 1, 1), {64, 64}, {16, 8, 16, 8}});
    engine::UiImage* image = ImageWidget("Panel", nullptr, {0, 0}, {0, 0}, {300, 100});
    image->sprite = "Sprites/panel";
    image->type = engine::ImageType::SLICED;
    canvas->Layout();
    std::vector<engine::UiQuad> quads;
    image->BuildQuads(quads);
    ASSERT_EQ(quads.size(), 9u);
    const auto size = [](const engine::UiQuad& q) { return q.corners[2].position - q.corners[0].position; };
    EXPECT_EQ(size(quads[0]), Vector2(16, 8));    // bottom-left corner at its pixel size
    EXPECT_EQ(size(quads[8]), Vector2(16, 8));    // top-right
    EXPECT_EQ(size(quads[4]), Vector2(268, 84));  // the middle stretches
    EXPECT_EQ(quads[0].corners[2].uv, Vector2(0.25f, 0.125f));
    EXPECT_EQ(quads[8].corners[0].uv, Vector2(0.75f, 0.875f));
    EXPECT_EQ(quads[0].texture, "Textures/panel");

    // Smaller than its borders: the corners shrink together and the middle row vanishes.
    image->Rect()->sizeDelta = {16, 8};
    canvas->Layout();
    quads.clear();
    image->BuildQuads(quads);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(size(quads[0]), Vector2(8, 4));

    image->SetNativeSize();
    EXPECT_EQ(image->Rect()->sizeDelta, Vector2(64, 64));
}

TEST_F(UiFixture, FilledAndAspectKeptImages) {
    engine::UiSprites::Register("Sprites/bar", {"Textures/bar", Rect(0, 0, 1, 1), {200, 100}, {}});
    engine::UiImage* image = ImageWidget("Bar", nullptr, {0, 0}, {0, 0}, {400, 400});
    image->sprite = "Sprites/bar";
    canvas->Layout();
    std::vector<engine::UiQuad> quads;
    image->preserveAspect = true;
    image->BuildQuads(quads);
    EXPECT_EQ(quads[0].corners[0].position, Vector2(0, 100));
    EXPECT_EQ(quads[0].corners[2].position, Vector2(400, 300));

    image->type = engine::ImageType::FILLED;
    image->fillAmount = 0.25f;
    image->fillFromEnd = true;
    quads.clear();
    image->BuildQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0].position, Vector2(300, 0));
    EXPECT_EQ(quads[0].corners[0].uv, Vector2(0.75f, 0));

    image->fillMethod = engine::FillMethod::RADIAL_360;
    image->fillAmount = 0.375f;  // one and a half quarters, clockwise from the top
    quads.clear();
    image->BuildQuads(quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].corners[2].position, Vector2(400, 400));  // the full top-right quarter
    EXPECT_TRUE(
        Vector2::Approximately(quads[1].corners[3].position, Vector2(400, 0), 1e-3f));  // half-way down
}

TEST_F(UiFixture, LayoutGroupsAndContentSizeFitter) {
    engine::RectTransform* list = Widget("List", nullptr, {0, 1}, {0, 0}, {300, 0});
    auto* column = list->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {5, 5, 10, 10};
    column->spacing = 4;
    column->controlChildWidth = true;
    list->GetGameObject().AddComponent<engine::ContentSizeFitter>();
    std::vector<engine::RectTransform*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(
            Widget("Row" + std::to_string(i), &list->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {50, 100}));
    rows[1]->GetGameObject().SetActive(false);  // inactive children take no room
    canvas->Layout();
    EXPECT_FLOAT_EQ(list->Size().y, 10 + 100 + 4 + 100 + 10);
    ExpectRect(rows[0]->CanvasRect(), Rect(5, 1920 - 110, 290, 100));
    ExpectRect(rows[2]->CanvasRect(), Rect(5, 1920 - 214, 290, 100));

    engine::RectTransform* gridRt = Widget("Grid", nullptr, {0, 0}, {0, 0}, {250, 400});
    auto* grid = gridRt->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->cellSpacing = {10, 5};
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Widget("Cell" + std::to_string(i), &gridRt->GetGameObject(), {0, 0}, {0, 0}, {1, 1}));
    canvas->Layout();
    ExpectRect(cells[0]->CanvasRect(), Rect(0, 350, 100, 50));
    ExpectRect(cells[1]->CanvasRect(), Rect(110, 350, 100, 50));
    ExpectRect(cells[4]->CanvasRect(), Rect(0, 240, 100, 50));  // two columns fit 250 wide
    EXPECT_EQ(grid->PreferredSize(-1), Vector2(210, 160));
}

}  // namespace
}  // namespace uitest
