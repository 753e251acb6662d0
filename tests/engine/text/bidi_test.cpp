// Bidi::ToVisual and UTF-8 decoding: presentation forms, visual order, lam-alef placeholders, bad bytes.
#include <gtest/gtest.h>

#include "engine/text/bidi.h"
#include "engine/text/utf8.h"

namespace {

using engine::Bidi;
using engine::Utf8;

std::string U8(std::u32string_view s) {
    return Utf8::Encode(s);
}

TEST(BidiTest, ToVisualGivesPresentationFormsInDisplayOrder) {
    struct Case {
        const char* name;
        std::u32string logical;
        std::u32string visual;
    };
    const Case cases[] = {
        {"Latin passes through", U"Hello, world (1)", U"Hello, world (1)"},
        // kaf teh beh: initial, medial, final forms, shown right to left.
        {"a joined word", U"\u0643\u062A\u0628", U"\uFE90\uFE98\uFEDB"},
        {"lam-alef alone", U"\u0644\u0627", U"\uFEFB"},
        // seen lam alef meem: the lam-alef ligature takes its final form; meem after alef stands alone.
        {"lam-alef in a word", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
        // ain dal dal, a space, then digits: the number keeps its order at the left end.
        {"Arabic with digits", U"\u0639\u062F\u062F 123", U"123 \uFEA9\uFEAA\uFECB"},
        {"Latin line then Arabic line", U"ab\n\u0643\u062A\u0628", U"ab\n\uFE90\uFE98\uFEDB"},
        {"Windows line ends stay put", U"\u0643\u062A\u0628\r\nab", U"\uFE90\uFE98\uFEDB\r\nab"},
        {"brackets mirror in right-to-left text", U"\u0643\u062A\u0628 (\u0628)",
         U"(\uFE8F) \uFE90\uFE98\uFEDB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string visual = Bidi::ToVisual(U8(c.logical));
        EXPECT_EQ(Utf8::Decode(visual), c.visual);
        EXPECT_EQ(Utf8::Decode(visual).find(U'\uFEFF'), std::u32string::npos);
    }
}

TEST(BidiTest, HasRightToLeftFindsArabicAndPresentationForms) {
    EXPECT_FALSE(Bidi::HasRightToLeft("plain 123"));
    EXPECT_TRUE(Bidi::HasRightToLeft(U8(U"a \u0643")));
    EXPECT_TRUE(Bidi::HasRightToLeft(U8(U"\uFEFB")));
}

TEST(Utf8Test, MalformedSequencesBecomeOneReplacementEach) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"valid", "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80", U"a\u00E9\u6F22\U0001F600"},
        {"stray continuation bytes", "a\x80\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE6\xBC", U"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80x", U"\uFFFDx"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded);
    }
    std::vector<uint32_t> offsets;
    Utf8::Decode("a\xC3\xA9z", &offsets);
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 1, 3, 4}));
    EXPECT_EQ(Bidi::ToVisual("ok\xFF"), "ok\xEF\xBF\xBD");
}

}  // namespace
