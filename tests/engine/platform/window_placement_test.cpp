// Tests for where a window with a kept corner opens (kept when it shows on a display, else moved onto one)
// and for the portrait play area inside windows of every shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/window.h"

namespace {

using engine::DisplayArea;

struct Case {
    const char* what;
    int x, y, width, height;
    int wantX, wantY;
};

TEST(WindowPlacement, KeptWhenOnADisplayElseMovedOntoTheNearest) {
    // Two side by side, the second lower and smaller (a laptop beside a monitor), the first with a panel.
    const std::vector<DisplayArea> displays = {{0, 24, 1920, 1056}, {1920, 200, 1280, 800}};
    const Case cases[] = {
        {"inside the first", 300, 100, 500, 900, 300, 100},
        {"inside the second", 2000, 250, 500, 600, 2000, 250},
        {"partly off, enough showing", 1880, 40, 500, 900, 1880, 40},
        {"straddling both", 1700, 300, 500, 600, 1700, 300},
        {"only a sliver showing on the left", -480, 100, 500, 900, 0, 100},
        {"far right of every display", 9000, 300, 500, 600, 2700, 300},
        {"above the first, under its panel's line", 300, -950, 500, 900, 300, 24},
        {"below the second", 2500, 5000, 500, 600, 2500, 400},
        {"bigger than the display it lands on", 5000, 5000, 1500, 1000, 1920, 200},
        {"in the gap under the first, right of nothing", 100, 1500, 500, 300, 100, 780},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        engine::PlaceOnDisplays(x, y, c.width, c.height, displays);
        EXPECT_EQ(x, c.wantX) << c.what;
        EXPECT_EQ(y, c.wantY) << c.what;
    }
}

TEST(WindowPlacement, NoDisplaysLeavesTheCorner) {
    int x = -5000, y = 7000;
    engine::PlaceOnDisplays(x, y, 500, 900, {});
    EXPECT_EQ(x, -5000);
    EXPECT_EQ(y, 7000);
}

TEST(WindowPlayArea, KeepsThePortraitShapeCentredInAnyWindow) {
    struct Size {
        int width, height;
        engine::PlayArea want;
    };
    const Size sizes[] = {
        {720, 1280, {0, 0, 720, 1280}},     // the phone's own shape: the whole window
        {518, 921, {0, 0, 518, 921}},       // scaled to fit a display, within a pixel of the shape
        {1280, 1024, {352, 0, 576, 1024}},  // fullscreen on a 5:4 screen
        {900, 640, {270, 0, 360, 640}},     // a landscape window
        {1920, 1080, {656, 0, 608, 1080}},  // a 16:9 screen
        {720, 1600, {0, 160, 720, 1280}},   // taller than a phone
        {321, 1000, {0, 214, 321, 571}},    // very tall, odd sizes
        {320, 480, {25, 0, 270, 480}},      // the smallest window
    };
    constexpr float PORTRAIT = 9.0f / 16.0f;
    for (const Size& s : sizes) {
        const engine::PlayArea area = engine::FitPlayArea(s.width, s.height, PORTRAIT);
        const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height);
        EXPECT_EQ(area.x, s.want.x) << what;
        EXPECT_EQ(area.y, s.want.y) << what;
        EXPECT_EQ(area.width, s.want.width) << what;
        EXPECT_EQ(area.height, s.want.height) << what;
        // Whole, centred (to a pixel) and of the portrait shape (to a pixel).
        EXPECT_GE(area.x, 0);
        EXPECT_GE(area.y, 0);
        EXPECT_LE(std::abs(2 * area.x + area.width - s.width), 1) << what;
        EXPECT_LE(std::abs(2 * area.y + area.height - s.height), 1) << what;
        EXPECT_LE(std::abs(area.height * PORTRAIT - area.width), 1.0f) << what;
    }
    const engine::PlayArea whole = engine::FitPlayArea(1280, 1024, 0);
    EXPECT_EQ(whole.width, 1280) << "no shape asked: the whole window";
    EXPECT_EQ(whole.x, 0);
}

}  // namespace
