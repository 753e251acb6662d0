// Tests for where a window with a kept corner opens: kept when it shows on a display, else moved onto one.
#include <gtest/gtest.h>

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

}  // namespace
