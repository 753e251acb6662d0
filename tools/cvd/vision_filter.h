// Colour vision deficiency simulation and a measure of how well a screen region stands out from its ring.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cvd {

/// Normal vision and the three dichromacies, simulated at full severity.
enum class Vision { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };

/// "normal", "protanopia", "deuteranopia", "tritanopia".
const char* VisionName(Vision vision);

/// An RGBA8 picture, top row first, as stb loads it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// How `vision` sees an sRGB colour: the matrices of Machado, Oliveira and Fernandes (2009) at severity 1,
/// applied to linear RGB, back to sRGB (each channel 0..255, clamped). Pure.
std::array<std::uint8_t, 3> Simulate(Vision vision, std::array<std::uint8_t, 3> srgb);
/// The whole picture as `vision` sees it (alpha kept). Pure.
Picture Simulate(Vision vision, const Picture& picture);

/// CIELAB (D65) of an sRGB colour. Pure.
std::array<double, 3> ToLab(std::array<std::uint8_t, 3> srgb);

/// A region in pixels from the bottom-left (the game's screen space), as the dump gives it.
struct Region {
    double x = 0, y = 0, width = 0, height = 0;
};

/// How far a region stands out from what surrounds it, as seen in `picture`: the 75th percentile, over the
/// region's pixels, of the CIE76 colour difference (ΔE*ab) to the mean colour of a ring around it (a quarter
/// of the region's smaller side wide, at least 8 pixels, clipped to the picture). The percentile looks past
/// the background that shows between a hazard's parts (the gaps between spikes) to the hazard itself. 0 for
/// a region with no pixels or no ring. Pure.
double StandOut(const Picture& picture, const Region& region);

}  // namespace cvd
