// The structural level text reader.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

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

TEST(LevelTextTest, NumbersUseTheGeneralFormatWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case>{{0, "0"},
                                                     {-0.0f, "0"},
                                                     {1.5f, "1.5"},
                                                     {-2, "-2"},
                                                     {330, "330"},
                                                     {0.1f, "0.1"},
                                                     {1.0f / 3, "0.3333333"},
                                                     {123456.7f, "123456.7"},
                                                     {1234567, "1234567"},
                                                     {12345678, "1.234568E+07"},
                                                     {0.0001f, "0.0001"},
                                                     {0.00001f, "1E-05"},
                                                     {-0.0000125f, "-1.25E-05"},
                                                     {1e20f, "1E+20"}}) {
        EXPECT_EQ(formats::FormatLevelNumber(c.value), c.text) << c.value;
    }
}

// A numpunct that writes "," as the decimal point, as many device cultures do.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(LevelTextTest, WritingIgnoresTheLocaleAndReadsBackTheSame) {
    formats::LevelText level;
    level.cameraPreset = 1;
    level.character = {-2, 0.5, 0};
    level.records = {{"PlatformRectangle", {1.5, -1, 0, 3, 0.5, 0, 0, 30}},
                     {"Portal", {-3, 2, 0, 3, 2, 0, 0, 0, 0, 0, 0, 0}},
                     {"football", {4, 0, 0, 0, 0, 0}},
                     {"Alien", {0.0001, 1e-05, -12345678, 359.5, 0.3333333, 7}}};
    const std::string expected =
        "1\n-2 0.5 0\nPlatformRectangle 1.5 -1 0 3 0.5 0 0 30\nPortal -3 2 0 3 2 0 0 0 0 0 0 0\n"
        "football 4 0 0 0 0 0\nAlien 0.0001 1E-05 -1.234568E+07 359.5 0.3333333 7\n";
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    // Where the machine has a comma culture installed, the C library's numbers turn to commas as well.
    const char* cLocale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8"})
        if ((cLocale = std::setlocale(LC_NUMERIC, name))) break;
    std::string text = formats::WriteLevelText(level);
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(previous);
    EXPECT_EQ(text, expected);

    std::string error;
    auto read = formats::ReadLevelText(text, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->cameraPreset, 1);
    ASSERT_EQ(read->records.size(), level.records.size());
    for (size_t i = 0; i < level.records.size(); ++i) {
        EXPECT_EQ(read->records[i].name, level.records[i].name);
        ASSERT_EQ(read->records[i].numbers.size(), level.records[i].numbers.size());
        for (size_t k = 0; k < level.records[i].numbers.size(); ++k)
            EXPECT_FLOAT_EQ(float(read->records[i].numbers[k]), float(level.records[i].numbers[k]));
    }
    // A text read and written again is the same text.
    EXPECT_EQ(formats::WriteLevelText(*read), text);
    // Texts written on devices with a comma culture read as the same numbers.
    auto comma = formats::ReadLevelText("1\n-2 0,5 0\nPlatformRectangle 1,5 -1 0 3 0,5 0 0 30\n");
    ASSERT_TRUE(comma);
    EXPECT_EQ(formats::WriteLevelText(*comma), "1\n-2 0.5 0\nPlatformRectangle 1.5 -1 0 3 0.5 0 0 30\n");
}

TEST(LevelTextTest, CatalogueFileGivesRecordLengths) {
    std::string error;
    auto fields = formats::ReadItemRecordFields(
        "# items\n{Wide}\ncategory = platforms\nrecordFields = 9\n\n{Bomb}\r\nrecordFields=7\r\n{NoCount}\n"
        "cost = 3\n",
        &error);
    ASSERT_TRUE(fields) << error;
    EXPECT_EQ(fields->size(), 2u);
    auto check = formats::MakeRecordCheck(*fields);
    EXPECT_TRUE(check("Wide", 9));
    EXPECT_FALSE(check("Wide", 8));
    EXPECT_TRUE(check("Bomb", 7));
    EXPECT_FALSE(check("NoCount", 7));
    for (const char* bad : {"{A}\nrecordFields = 6\n", "{A}\nrecordFields = x\n", "recordFields = 7\n"})
        EXPECT_FALSE(formats::ReadItemRecordFields(bad, &error)) << bad;

    // The catalogue that ships: the worked example's shapes (a two-size platform, a two-part portal and
    // the thrower) are accepted, a record one field short is not.
    const auto& shipped = formats::BuiltInRecordCheck();
    EXPECT_TRUE(formats::ReadLevelText(
        "1\n-2 0.5 0\nPlatformRectangle 1.5 -1 0 3 0.5 0 0 30\nPortal -3 2 0 3 2 0 0 0 0 0 0 0\n"
        "football 4 0 0 0 0 0\n",
        &error, shipped))
        << error;
    EXPECT_FALSE(formats::ReadLevelText("1\n0 0 0\nPlatformRectangle 1.5 -1 0 3 0 0 30\n", &error, shipped));
}

}  // namespace
