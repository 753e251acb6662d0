// Dichromacy simulation (Machado et al. 2009), CIELAB and the stand-out measure of a region.
#include "tools/cvd/vision_filter.h"

#include <algorithm>
#include <cmath>

namespace cvd {

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;

const Matrix& MatrixFor(Vision vision) {
    static const Matrix IDENTITY = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static const Matrix PROTAN = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix DEUTAN = {
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix TRITAN = {
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    switch (vision) {
        case Vision::PROTANOPIA:
            return PROTAN;
        case Vision::DEUTERANOPIA:
            return DEUTAN;
        case Vision::TRITANOPIA:
            return TRITAN;
        default:
            return IDENTITY;
    }
}

double ToLinear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The clamp matters because matrix rows hold negative factors and factors above 1. Pure green seen
// as PROTANOPIA gives 1.052583 in red and -0.048116 in blue, which become 255 and 0 here instead
// of wrapping in the byte.
std::uint8_t ToSrgb(double linear) {
    const double v = std::clamp(linear, 0.0, 1.0);
    const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(s * 255));
}

// The cube root gives way to a straight line near black. Both pieces give 6/29 at t = (6/29)^3, so
// there is no jump, and t = 0 gives 4/29, which ToLab turns into a lightness of 116 * 4/29 - 16 =
// 0.
double LabF(double t) {
    constexpr double D = 6.0 / 29.0;
    return t > D * D * D ? std::cbrt(t) : t / (3 * D * D) + 4.0 / 29.0;
}

double DeltaE(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}
}  // namespace

const char* VisionName(Vision vision) {
    switch (vision) {
        case Vision::PROTANOPIA:
            return "protanopia";
        case Vision::DEUTERANOPIA:
            return "deuteranopia";
        case Vision::TRITANOPIA:
            return "tritanopia";
        default:
            return "normal";
    }
}

std::array<std::uint8_t, 3> Simulate(Vision vision, std::array<std::uint8_t, 3> srgb) {
    const Matrix& m = MatrixFor(vision);
    const double rgb[3] = {ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    std::array<std::uint8_t, 3> out{};
    // Every output channel mixes all three linear inputs, so the conversion to linear is done for
    // the whole colour before the first channel is written.
    for (int i = 0; i < 3; ++i)
        out[static_cast<size_t>(i)] = ToSrgb(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2]);
    return out;
}

Picture Simulate(Vision vision, const Picture& picture) {
    Picture out = picture;
    // The picture is changed in place in the copy. A pixel's three colours are read into the call
    // before they are overwritten, and the fourth byte is left as copied.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const auto s = Simulate(vision, {out.rgba[i], out.rgba[i + 1], out.rgba[i + 2]});
        out.rgba[i] = s[0], out.rgba[i + 1] = s[1], out.rgba[i + 2] = s[2];
    }
    return out;
}

std::array<double, 3> ToLab(std::array<std::uint8_t, 3> srgb) {
    const double r = ToLinear(srgb[0]), g = ToLinear(srgb[1]), b = ToLinear(srgb[2]);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    // White has x, y and z all 1, so it comes out as 100, 0, 0. The y row needs no divisor because
    // its factors already add up to 1.
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double StandOut(const Picture& picture, const Region& region) {
    // Regions count rows from the bottom and pictures from the top, so yUp = 0 in a picture 100
    // high reads row 99. There is no range check in here; the loops below keep x and yUp inside
    // the picture.
    auto lab = [&picture](int x, int yUp) {
        const size_t at =
            (static_cast<size_t>(picture.height - 1 - yUp) * static_cast<size_t>(picture.width) +
             static_cast<size_t>(x)) *
            4;
        return ToLab({picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]});
    };
    // Edges round outwards, so a partly covered pixel belongs to the region: x = 10.4 with width
    // 5.2 covers columns 10 to 15.
    const int x0 = std::max(0, static_cast<int>(std::floor(region.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(region.y)));
    const int x1 = std::min(picture.width, static_cast<int>(std::ceil(region.x + region.width)));
    const int y1 = std::min(picture.height, static_cast<int>(std::ceil(region.y + region.height)));
    if (x1 <= x0 || y1 <= y0) return 0;
    // The band is measured on the clipped rectangle: 40 by 100 pixels gives 10, while 20 by 20
    // would give 5 and is raised to 8.
    const int band = std::max(8, static_cast<int>(std::min(x1 - x0, y1 - y0) / 4));
    std::array<double, 3> ring{};
    size_t ringCount = 0;
    for (int y = std::max(0, y0 - band); y < std::min(picture.height, y1 + band); ++y) {
        for (int x = std::max(0, x0 - band); x < std::min(picture.width, x1 + band); ++x) {
            if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
            const auto c = lab(x, y);
            for (size_t k = 0; k < 3; ++k)
                ring[k] += c[k];
            ++ringCount;
        }
    }
    // A region that fills the picture leaves no ring, and the mean below would divide by zero.
    if (ringCount == 0) return 0;
    for (double& v : ring)
        v /= static_cast<double>(ringCount);
    std::vector<double> differences;
    differences.reserve(static_cast<size_t>((x1 - x0) * (y1 - y0)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            differences.push_back(DeltaE(lab(x, y), ring));
    }
    // With 100 pixels this is index 75, and with one pixel index 0, so it stays in range.
    // nth_element puts the right value at that index without sorting the rest.
    const size_t at = differences.size() * 3 / 4;
    std::nth_element(differences.begin(), differences.begin() + static_cast<std::ptrdiff_t>(at),
                     differences.end());
    return differences[at];
}

}  // namespace cvd
