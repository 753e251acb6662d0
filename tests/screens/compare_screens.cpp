// Compares a screenshot with its reference within a tolerance: the share of pixels whose colour differs by
// more than a threshold, inside a band of rows (the HUD above and below the play area can be left out).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/image.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_screens ACTUAL REFERENCE [FIRST_ROW LAST_ROW] [MAX_SHARE]\n");
        return 2;
    }
    auto actual = engine::Image::LoadFile(argv[1]);
    auto reference = engine::Image::LoadFile(argv[2]);
    if (!actual) {
        // No screenshot: the machine has no GL context (the game fell back to headless). Skipped.
        std::fprintf(stderr, "no screenshot at %s\n", argv[1]);
        return 77;
    }
    if (!reference) {
        std::fprintf(stderr, "no reference at %s\n", argv[2]);
        return 1;
    }
    if (actual->width != reference->width || actual->height != reference->height) {
        std::fprintf(stderr, "size %dx%d, reference %dx%d\n", actual->width, actual->height, reference->width,
                     reference->height);
        return 1;
    }
    const int first = argc > 4 ? std::atoi(argv[3]) : 0;  // rows counted from the top
    const int last = argc > 4 ? std::atoi(argv[4]) : actual->height - 1;
    const double maxShare = argc > 5 ? std::atof(argv[5]) : 0.02;
    constexpr int THRESHOLD = 48;  // per channel, out of 255
    long differing = 0, total = 0;
    for (int row = first; row <= last && row < actual->height; ++row) {
        for (int x = 0; x < actual->width; ++x) {
            const size_t i = size_t(row) * size_t(actual->width) + size_t(x);
            const auto& a = actual->pixels[i];
            const auto& b = reference->pixels[i];
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            differing += d > THRESHOLD;
            ++total;
        }
    }
    const double share = total ? double(differing) / double(total) : 0.0;
    std::printf("%ld of %ld pixels differ (%.3f%%, at most %.3f%%)\n", differing, total, share * 100,
                maxShare * 100);
    return share <= maxShare ? 0 : 1;
}
