// screen_compare: checks a screenshot against its reference PNG with a tolerance for rasteriser
// differences, and checks that the screen is not mostly one colour. With --update it replaces the
// reference instead (after the same one-colour check).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/render/image.h"

namespace {

// A pixel counts as changed when one channel differs by more than this (llvmpipe builds differ by a
// few levels at edges; a moved or missing widget differs by far more).
constexpr int CHANGED_CHANNEL = 48;
// At most this share of pixels may change, and the mean difference stays under this many levels.
constexpr double MAX_CHANGED_SHARE = 0.005;
constexpr double MAX_MEAN_DIFFERENCE = 2.0;
// A screen whose most common colour (4 bits per channel) covers more than this share is "mostly one
// colour": a blank, covered or placeholder screen.
constexpr double MAX_ONE_COLOUR_SHARE = 0.6;

double MostCommonColourShare(const engine::Image& image) {
    std::unordered_map<uint32_t, size_t> counts;
    size_t best = 0;
    for (const auto& p : image.pixels) {
        uint32_t key = (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4);
        best = std::max(best, ++counts[key]);
    }
    return image.pixels.empty() ? 1.0 : static_cast<double>(best) / image.pixels.size();
}

int Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "screen_compare: %s: %s\n", what, detail.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screen_compare ACTUAL.png REFERENCE.png [--update]\n");
        return 2;
    }
    std::filesystem::path actualPath = argv[1], referencePath = argv[2];
    bool update = argc > 3 && std::string(argv[3]) == "--update";
    auto actual = engine::Image::LoadFile(actualPath);
    if (!actual) return Fail("no screenshot", actualPath.string());
    double share = MostCommonColourShare(*actual);
    std::printf("most common colour covers %.1f%% of the screen\n", share * 100);
    if (share > MAX_ONE_COLOUR_SHARE) return Fail("mostly one colour", actualPath.string());
    if (update) {
        std::filesystem::create_directories(referencePath.parent_path());
        std::filesystem::copy_file(actualPath, referencePath,
                                   std::filesystem::copy_options::overwrite_existing);
        std::printf("reference updated: %s\n", referencePath.c_str());
        return 0;
    }
    auto reference = engine::Image::LoadFile(referencePath);
    if (!reference) return Fail("no reference (scripts/update_screens.sh makes one)", referencePath.string());
    if (reference->width != actual->width || reference->height != actual->height)
        return Fail("size differs", std::to_string(actual->width) + "x" + std::to_string(actual->height) +
                                        " against " + std::to_string(reference->width) + "x" +
                                        std::to_string(reference->height));
    size_t changed = 0;
    double total = 0;
    engine::Image diff(actual->width, actual->height, {0, 0, 0, 255});
    for (size_t i = 0; i < actual->pixels.size(); ++i) {
        const auto& a = actual->pixels[i];
        const auto& r = reference->pixels[i];
        int d = std::max({std::abs(a.r - r.r), std::abs(a.g - r.g), std::abs(a.b - r.b)});
        total += (std::abs(a.r - r.r) + std::abs(a.g - r.g) + std::abs(a.b - r.b)) / 3.0;
        if (d > CHANGED_CHANNEL) {
            ++changed;
            diff.pixels[i] = {255, 0, 255, 255};
        } else {
            diff.pixels[i] = {static_cast<uint8_t>(a.r / 3), static_cast<uint8_t>(a.g / 3),
                              static_cast<uint8_t>(a.b / 3), 255};
        }
    }
    double changedShare = static_cast<double>(changed) / actual->pixels.size();
    double mean = total / actual->pixels.size();
    std::printf("changed pixels %.3f%%, mean difference %.2f levels\n", changedShare * 100, mean);
    if (changedShare > MAX_CHANGED_SHARE || mean > MAX_MEAN_DIFFERENCE) {
        auto diffPath = actualPath;
        diffPath.replace_extension(".diff.png");
        diff.SavePng(diffPath);
        return Fail("differs from the reference (changed pixels in magenta)", diffPath.string());
    }
    return 0;
}
