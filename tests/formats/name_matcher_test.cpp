// The name matcher: banned words found through every disguise the rules name, ordinary names kept,
// and the shipped list loaded from the word lists the build made.
#include "formats/name_matcher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct Case {
    const char* name;
    bool banned;
};

TEST(NameMatcherTest, BannedWordsAreFoundInEveryDisguise) {
    formats::NameMatcher words;
    words.LoadList(
        "bad\nbadword\nvery bad\nass\nshit\n\n12\n"
        "\xD9\x83\xD9\x84\xD8\xA8\r\n"  // an Arabic entry (written without marks), CRLF
        "\xE5\x82\xBB\xE7\x93\x9C\n"    // a Chinese entry of two characters
        "\xE5\xA5\xB6");                // a Chinese entry of one character
    EXPECT_EQ(words.Size(), 8u);        // neither the empty line nor the number bans anything
    const Case cases[] = {
        {"bad", true},
        {"BAD level", true},
        {"\xEF\xBC\xA2\xEF\xBD\x81\xEF\xBD\x84", true},  // full-width (NFKC)
        {"b\xE2\x80\x8B"
         "ad",
         true},  // zero-width space inside a word
        {"very\xE2\x80\x8B"
         "bad",
         true},  // ... joining a phrase
        {"ba\xC2\xAD"
         "d tower",
         true},  // soft hyphen
        {"b\xC3\xA0"
         "d",
         true},  // "bàd", precomposed accent
        {"ba\xCC\x81"
         "d",
         true},  // combining acute accent (NFD)
        {"b\xD0\xB0"
         "d",
         true},                               // Cyrillic "а" for Latin "a"
        {"\xCE\xB2\xCE\xB1\xCE\xB4", false},  // Greek "βαδ" looks like nothing banned
        {"b4dw0rd", true},                    // leet
        {"b4dminton", false},
        {"sh1t happens", true},
        {"$hit", true},
        {"a$$", true},
        {"bad!", true},
        {"my b.a.d level", true},  // spelled out inside a longer name
        {"super b a d w o r d run", true},
        {"a s s", true},
        {"level,bad", true},
        {"so very  bad", true},
        {"\xD9\x83\xD9\x8E\xD9\x84\xD9\x92\xD8\xA8", true},          // the Arabic entry with vowel marks
        {"\xE4\xBD\xA0\xE6\x98\xAF\xE5\x82\xBB\xE7\x93\x9C", true},  // Chinese entry inside a sentence
        {"\xE5\xA5\xB6", true},                                      // the one-character entry alone
        {"\xE7\x89\x9B\xE5\xA5\xB6", false},                         // ... but not inside a word ("milk")
        {"Level 12", false},
        {"badminton", false},
        {"grass", false},
        {"Class act", false},
        {"Tower of Babel", false},
        {"Pass the ball", false},
        {"", false},
        {"\xC3\x28", false},  // not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(words.HasBannedWords(c.name), c.banned) << c.name;
}

TEST(NameMatcherTest, NfcAndNfdSpellingsAreOneName) {
    formats::NameMatcher words;
    EXPECT_EQ(words.MatchingWords("Caf\xC3\xA9"), words.MatchingWords("Cafe\xCC\x81"));
    EXPECT_EQ(words.MatchingWords("Caf\xC3\xA9 au lait"), (std::vector<std::string>{"cafe", "au", "lait"}));
}

TEST(NameMatcherTest, TheShippedListsBanTheirWordsAndSpareOrdinaryNames) {
    std::ifstream in(OSTRILON_WORD_LIST_FILE, std::ios::binary);
    ASSERT_TRUE(in) << OSTRILON_WORD_LIST_FILE;
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_NE(text.str().back(), '\n');  // a final line feed would add an empty entry for the game
    formats::NameMatcher words;
    words.LoadList(text.str());
    EXPECT_GT(words.Size(), 800u);  // English, Arabic, Spanish and Chinese
    const Case cases[] = {
        {"A.S.S.H.O.L.E", true},
        {"a$$hole tower", true},
        {"cabron", true},                                            // Spanish, the accent left out
        {"\xD8\xB7\xD9\x90\xD9\x8A\xD8\xB2", true},                  // Arabic, with a vowel mark
        {"\xE7\x9C\x8B\xE4\xB8\x89\xE7\xBA\xA7\xE7\x89\x87", true},  // Chinese, inside a phrase
        {"Tricky Tower", false},
        {"Level 13", false},
        {"Grass Hopper", false},
        {"Analysis", false},
        {"Scunthorpe", false},
        {"Torre dif\xC3\xAD"
         "cil",
         false},
        {"\xD8\xA8\xD8\xB1\xD8\xAC \xD8\xB5\xD8\xB9\xD8\xA8", false},  // Arabic "hard tower"
        {"\xE5\x9B\xB0\xE9\x9A\xBE\xE7\x9A\x84\xE5\xA1\x94", false},   // Chinese "hard tower"
        {"\xE7\x89\x9B\xE5\xA5\xB6\xE5\xB7\xA5\xE5\x8E\x82", false},   // Chinese "milk factory"
    };
    for (const Case& c : cases)
        EXPECT_EQ(words.HasBannedWords(c.name), c.banned) << c.name;
}

}  // namespace
