// The banned-word filter.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "formats/word_filter.h"

namespace {

TEST(WordFilterTest, WholeWordsOrTheWholeNameMatch) {
    formats::WordFilter filter;
    filter.LoadList("bad\nvery rude phrase");
    EXPECT_TRUE(filter.HasDirtyWords("Bad level"));
    EXPECT_FALSE(filter.HasDirtyWords("badminton"));
    EXPECT_FALSE(filter.HasDirtyWords("so-bad"));
    EXPECT_TRUE(filter.HasDirtyWords("Very RUDE phrase"));
    EXPECT_FALSE(filter.HasDirtyWords("very rude phrase indeed"));
    EXPECT_FALSE(filter.HasDirtyWords(""));
    EXPECT_FALSE(filter.HasDirtyWords("two  spaces"));
}

TEST(WordFilterTest, ListLinesAreKeptAsTheyAre) {
    formats::WordFilter crlf;
    crlf.LoadList("bad\r\nworse\r\n");
    EXPECT_FALSE(crlf.HasDirtyWords("bad"));
    // The trailing line feed leaves an empty last entry: the empty word is banned.
    EXPECT_TRUE(crlf.HasDirtyWords("two  spaces"));
    formats::WordFilter upper;
    upper.LoadList("Bad");
    EXPECT_FALSE(upper.HasDirtyWords("Bad"));
}

TEST(WordFilterTest, LowerCasesBeyondAscii) {
    EXPECT_EQ(formats::LowerCaseUtf8("ÆØÅ ÄÖÜ ĄŁ ΣΩ ДЖ Ёж"), "æøå äöü ął σω дж ёж");
    EXPECT_TRUE(formats::IsValidUtf8("ok é 😀"));
    EXPECT_FALSE(formats::IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(formats::IsValidUtf8("\xED\xA0\x80"));
    EXPECT_EQ(formats::CountCodePoints("aé😀"), 3u);
}

TEST(WordFilterTest, ShippedListLoadsAndBansItsEntries) {
    std::ifstream in(OSTRILON_WORD_LIST_FILE, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    formats::WordFilter filter;
    filter.LoadList(text.str());
    EXPECT_GT(filter.Size(), 800u);
    EXPECT_FALSE(filter.Contains(""));  // the list must not end with a line feed
    EXPECT_TRUE(filter.HasDirtyWords("Asshole"));
}

}  // namespace
