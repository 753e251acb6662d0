// Colour vision simulation and the stand-out measure: red and green merge for the red-green dichromacies,
// blue and green for tritanopia, and a region on a plain ring scores its colour difference.
#include "tools/cvd/vision_filter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cvd::Vision;

double Difference(Vision vision, std::array<std::uint8_t, 3> a, std::array<std::uint8_t, 3> b) {
    const auto la = cvd::ToLab(cvd::Simulate(vision, a)), lb = cvd::ToLab(cvd::Simulate(vision, b));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

TEST(VisionFilterTest, EachDichromacyLosesItsOwnColourPair) {
    // A colour and how a dichromat sees it are a confusion pair for that eye: far apart for normal vision,
    // all but equal through the simulation. The spikes' red for the red-green pair, a sky blue for
    // tritanopia; the red pair stays apart for a tritanope.
    const std::array<std::uint8_t, 3> red{255, 90, 95}, blue{60, 160, 210};
    for (Vision vision : {Vision::PROTANOPIA, Vision::DEUTERANOPIA}) {
        const auto seen = cvd::Simulate(vision, red);
        EXPECT_GT(Difference(Vision::NORMAL, red, seen), 60) << cvd::VisionName(vision);
        EXPECT_LT(Difference(vision, red, seen), 3) << cvd::VisionName(vision);
    }
    EXPECT_GT(Difference(Vision::TRITANOPIA, red, cvd::Simulate(Vision::DEUTERANOPIA, red)), 30);
    const auto seen = cvd::Simulate(Vision::TRITANOPIA, blue);
    EXPECT_GT(Difference(Vision::NORMAL, blue, seen), 25);
    EXPECT_LT(Difference(Vision::TRITANOPIA, blue, seen), 8);
    // Greys stay grey.
    for (auto c : cvd::Simulate(Vision::DEUTERANOPIA, {128, 128, 128}))
        EXPECT_NEAR(c, 128, 2);
}

cvd::Picture Plain(int w, int h, std::array<std::uint8_t, 3> colour) {
    cvd::Picture p{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        p.rgba.insert(p.rgba.end(), {colour[0], colour[1], colour[2], 255});
    return p;
}

TEST(VisionFilterTest, StandOutMeasuresTheRegionAgainstItsRing) {
    cvd::Picture p = Plain(100, 100, {255, 255, 255});
    // A black square at x 40..59, y 40..59 counted from the bottom (rows from the top in the picture).
    for (int y = 40; y < 60; ++y) {
        for (int x = 40; x < 60; ++x) {
            const size_t at = (static_cast<size_t>(99 - y) * 100 + static_cast<size_t>(x)) * 4;
            p.rgba[at] = p.rgba[at + 1] = p.rgba[at + 2] = 0;
        }
    }
    EXPECT_NEAR(cvd::StandOut(p, {40, 40, 20, 20}), 100, 0.5);  // black on white: ΔE 100
    // Three quarters of a box drawn on the background still count: the percentile reads the square.
    EXPECT_NEAR(cvd::StandOut(p, {30, 40, 30, 20}), 100, 0.5);
    EXPECT_NEAR(cvd::StandOut(p, {5, 5, 20, 20}), 0, 1e-6);  // plain background
    EXPECT_EQ(cvd::StandOut(p, {200, 200, 10, 10}), 0);      // off the picture
}

}  // namespace
