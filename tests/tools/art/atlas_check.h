// Checks shared by the packer tests and the tests of the build's atlases: bounds, gaps, page sizes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/art/packer.h"

namespace arttest {

inline bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

/// Every rectangle inside its page with `padding` to spare at the edges, no two closer than `padding`,
/// every page a power of two on both sides and at most `maxPage`.
inline void ExpectSoundPacking(const std::vector<art::PackSize>& sizes, const art::Packing& packing,
                               int padding, int maxPage) {
    ASSERT_EQ(packing.places.size(), sizes.size());
    for (const art::PackSize& page : packing.pages) {
        EXPECT_TRUE(PowerOfTwo(page.width) && PowerOfTwo(page.height)) << page.width << "x" << page.height;
        EXPECT_LE(page.width, maxPage);
        EXPECT_LE(page.height, maxPage);
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        const art::Placement& a = packing.places[i];
        ASSERT_LT(a.page, static_cast<int>(packing.pages.size()));
        const art::PackSize& page = packing.pages[a.page];
        EXPECT_GE(a.x, padding) << i;
        EXPECT_GE(a.y, padding) << i;
        EXPECT_LE(a.x + sizes[i].width + padding, page.width) << i;
        EXPECT_LE(a.y + sizes[i].height + padding, page.height) << i;
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const art::Placement& b = packing.places[j];
            if (a.page != b.page) continue;
            const bool apart =
                a.x + sizes[i].width + padding <= b.x || b.x + sizes[j].width + padding <= a.x ||
                a.y + sizes[i].height + padding <= b.y || b.y + sizes[j].height + padding <= a.y;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap or touch";
        }
    }
}

}  // namespace arttest
