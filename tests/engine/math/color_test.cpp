// Tests for Color and Color32: hex parsing and refusals, hex output, byte rounding.
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, FromHexAcceptsTheFourForms) {
    struct Case {
        const char* text;
        Color32 bytes;
    };
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"#ff800040", {255, 128, 0, 64}},  {"0A0B0C", {10, 11, 12, 255}},
        {"00000000", {0, 0, 0, 0}},      {"#aBcDeF", {171, 205, 239, 255}},
    };
    for (const Case& c : cases) {
        const std::optional<Color> color = Color::FromHex(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(Color32::FromColor(*color), c.bytes) << c.text;
    }
}

TEST(ColorTest, FromHexRefusesEverythingElse) {
    const char* refused[] = {"",           "#",          "#FFF",     "FFF",     "#FFFFF",   "#FFFFFFF",
                             "#FFFFFFFFF", "FFFFFFFFFF", "##FFFFFF", "#GG0000", " #FF0000", "#FF0000 ",
                             "0xFF0000",   "#FF-000",    "#+F0000",  "FF 00 00"};
    for (const char* text : refused)
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
}

TEST(ColorTest, ToHexIsUpperCaseRgbaAndRoundTrips) {
    EXPECT_EQ(Color::Red().ToHex(), "#FF0000FF");
    EXPECT_EQ(Color(0.5f, 0.25f, 1.0f, 0.0f).ToHex(), "#8040FF00");
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0f).ToHex(), "#FF0000FF");
    EXPECT_EQ(Color::FromHex("#12ABef7C")->ToHex(), "#12ABEF7C");
}

TEST(ColorTest, Color32RoundsToTheNearestByte) {
    EXPECT_EQ(Color32::FromColor({0.5f, 0.499f, 1.0f / 255.0f * 0.49f, 1.0f}), Color32(128, 127, 0, 255));
    EXPECT_EQ(Color32::FromColor(Color32(1, 2, 254, 7).ToColor()), Color32(1, 2, 254, 7));
}

TEST(ColorTest, BlendingAndTinting) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(1, 1, 1, 1), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Yellow() * Color(1, 0, 1, 0.5f), Color(1, 0, 0.015686275f, 0.5f));
    EXPECT_EQ(Color().a, 1.0f);
}

}  // namespace
}  // namespace engine
