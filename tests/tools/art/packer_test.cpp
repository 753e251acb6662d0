// The atlas packer: gaps, page sizes and spilling onto further pages; the colour bleed at sprite edges.
#include "tools/art/packer.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/tools/art/atlas_check.h"
#include "tools/art/atlas_builder.h"

namespace {

TEST(PackerTest, MixedSizesPackApartOnPowerOfTwoPages) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> side(1, 300);
    std::vector<art::PackSize> sizes;
    for (int i = 0; i < 200; ++i)
        sizes.push_back({side(random), side(random)});
    std::string error;
    auto packing = art::Pack(sizes, 2, 1024, &error);
    ASSERT_TRUE(packing) << error;
    EXPECT_GT(packing->pages.size(), 1u);  // 200 pictures of up to 300 px need more than one 1024 page
    arttest::ExpectSoundPacking(sizes, *packing, 2, 1024);
}

TEST(PackerTest, APageIsAsSmallAsItsContentsAllow) {
    std::string error;
    // Two 60 px squares take 2 + 2 * 62 = 126 px: a 128 x 64 page; four take two such rows.
    auto packing = art::Pack({{60, 60}, {60, 60}}, 2, 2048, &error);
    ASSERT_TRUE(packing) << error;
    ASSERT_EQ(packing->pages.size(), 1u);
    EXPECT_EQ(packing->pages[0].width, 128);
    EXPECT_EQ(packing->pages[0].height, 64);
    packing = art::Pack({{60, 60}, {60, 60}, {60, 60}, {60, 60}}, 2, 2048, &error);
    ASSERT_TRUE(packing) << error;
    EXPECT_EQ(packing->pages[0].width, 128);
    EXPECT_EQ(packing->pages[0].height, 128);
    // Exactly filling a page edge to edge still leaves the padding at both ends.
    packing = art::Pack({{60, 60}}, 2, 64, &error);
    ASSERT_TRUE(packing) << error;
    EXPECT_EQ(packing->places[0].x, 2);
}

TEST(PackerTest, TooLargeAPictureIsAnError) {
    std::string error;
    EXPECT_FALSE(art::Pack({{10, 10}, {61, 10}}, 2, 64, &error));
    EXPECT_NE(error.find("picture 1 (61x10)"), std::string::npos) << error;
    EXPECT_FALSE(art::Pack({{0, 10}}, 2, 64, &error));
}

TEST(PackerTest, BleedGivesTransparentEdgesTheirNeighboursColourAndKeepsAlpha) {
    art::Picture p{5, 1, std::vector<uint8_t>(5 * 4, 0)};
    p.rgba[0] = 200;  // an opaque red pixel at the left, then transparent black
    p.rgba[3] = 255;
    art::BleedColour(p, 2);
    EXPECT_EQ(p.rgba[4 + 0], 200);  // one and two pixels out take the red
    EXPECT_EQ(p.rgba[8 + 0], 200);
    EXPECT_EQ(p.rgba[4 + 3], 0);  // still fully transparent
    EXPECT_EQ(p.rgba[8 + 3], 0);
    EXPECT_EQ(p.rgba[12 + 0], 0);  // beyond the passes: untouched
    EXPECT_EQ(p.rgba[3], 255);
}

}  // namespace
