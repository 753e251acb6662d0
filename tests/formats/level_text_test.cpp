// The structural level text reader.
#include <gtest/gtest.h>

#include "formats/level_text.h"

namespace {

TEST(LevelTextTest, ReadsCameraCharacterAndRecords) {
    std::string error;
    auto level = formats::ReadLevelText(
        "2\n0,5 -3 0\nPlatformRectangle 1 2 0 2,5 1 0 0 90\nAlien -1 1E-05 0 0 0 0\n"
        "Portal 1 1 0 2 2 0 0 0 0 0 0 180\nFan 0 0 0 3 0 0 0\n",
        &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->cameraPreset, 2);
    EXPECT_DOUBLE_EQ(level->character[0], 0.5);
    EXPECT_DOUBLE_EQ(level->character[1], -3);
    ASSERT_EQ(level->records.size(), 4u);
    EXPECT_EQ(level->records[0].name, "PlatformRectangle");
    EXPECT_EQ(level->records[0].numbers.size(), 8u);
    EXPECT_DOUBLE_EQ(level->records[0].numbers[3], 2.5);
    EXPECT_DOUBLE_EQ(level->records[1].numbers[1], 1e-5);
    EXPECT_EQ(level->records[2].numbers.size(), 12u);
    EXPECT_TRUE(formats::ReadLevelText("0\n0 0 0\n"));
}

TEST(LevelTextTest, RefusesBrokenShapes) {
    for (const char* bad : {"", "0", "0\n", "0\n0 0 0", "x\n0 0 0\n", "-1\n0 0 0\n", "0\n0 0\n",
                            "0\n0  0 0\n", "0\n0 0 nan\n", "0\n0 0 inf\n", "0\n0 0 0\nItem 1 2 3\n",
                            "0\n0 0 0\n5 1 2 3 4 5 6\n", "0\n0 0 0\nItem 1 2 3 4 5 6 7 8 9\n", "0\n0 0 0\n\n",
                            "0\n0 0 0\nItem 1 2 3 4 5 0x6\n", "0\r\n0 0 0\n"}) {
        std::string error;
        EXPECT_FALSE(formats::ReadLevelText(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(LevelTextTest, CatalogueCheckDecidesRecordLengths) {
    auto check = [](std::string_view name, size_t fields) { return name == "Bomb" && fields == 7; };
    EXPECT_TRUE(formats::ReadLevelText("0\n0 0 0\nBomb 1 2 3 4 5 6\n", nullptr, check));
    EXPECT_FALSE(formats::ReadLevelText("0\n0 0 0\nBomb 1 2 3 4 5 6 7\n", nullptr, check));
    EXPECT_FALSE(formats::ReadLevelText("0\n0 0 0\nUnknown 1 2 3 4 5 6\n", nullptr, check));
}

}  // namespace
