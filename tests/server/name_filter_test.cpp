// Names shown to others: hidden characters, and banned words found through normalisation.
#include <gtest/gtest.h>

#include "server/name_filter.h"

namespace {

TEST(NameFilterTest, BannedWordsAreFoundInEveryDisguise) {
    server::NameFilter words;
    words.LoadList("bad\nvery bad\n\nass");
    EXPECT_EQ(words.Size(), 3u);  // the empty line bans nothing
    struct Case {
        const char* name;
        bool banned;
    };
    const Case cases[] = {
        {"bad", true},
        {"BAD level", true},
        {"\xEF\xBC\xA2\xEF\xBD\x81\xEF\xBD\x84", true},  // full-width "Ｂａｄ" (NFKC)
        {"b\xE2\x80\x8B"
         "ad",
         true},  // zero-width space inside
        {"ba\xC2\xAD"
         "d tower",
         true},  // soft hyphen inside
        {"b\xE2\x81\xA0"
         "ad",
         true},  // word joiner inside
        {"level,bad", true},
        {"x-bad-x", true},
        {"(bad)!", true},
        {"very-bad", true},
        {"so very  bad", true},
        {"b.a.d", true},
        {"a s s", true},
        {"badminton", false},
        {"Tower of Babel", false},
        {"very good", false},
        {"grass", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(words.HasDirtyWords(c.name), c.banned) << c.name;
}

TEST(NameFilterTest, HiddenAndDirectionCharactersAreFound) {
    struct Case {
        const char* name;
        bool hidden;
    };
    const Case cases[] = {
        {"plain", false},
        {"\xC3\x86r\xC3\xB8", false},                             // "Ærø"
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", false},              // thumbs up, skin tone
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", false},  // ZWJ sequence
        {"abc\xE2\x80\xAE"
         "fed",
         true},  // right-to-left override
        {"a\xE2\x81\xA6"
         "b",
         true},  // left-to-right isolate
        {"a\xE2\x80\x8F"
         "b",
         true},  // right-to-left mark
        {"a\tb", true},
        {"a\xC2\x85"
         "b",
         true},  // C1 control
        {"a\x7F", true},
        {"a\xE2\x80\xA8"
         "b",
         true},  // line separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(server::HasHiddenCharacters(c.name), c.hidden) << c.name;
    EXPECT_FALSE(server::IsCleanText(std::string("a\0b", 3)));
    EXPECT_FALSE(server::IsCleanText("\xC3\x28"));
    EXPECT_TRUE(server::IsCleanText("\xC3\xA9"));
}

}  // namespace
