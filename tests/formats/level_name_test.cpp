// Level name checks: the table of names the game refuses before the server would, and the form it
// keeps for the accepted ones.
#include "formats/level_name.h"

#include <gtest/gtest.h>

namespace {

using formats::LevelNameProblem;

struct NameCase {
    const char* name;
    LevelNameProblem problem;
};

TEST(LevelNameTest, RefusesWhatTheServerRefuses) {
    formats::NameMatcher words;
    words.LoadList("bad\nvery bad");
    const NameCase cases[] = {
        {"Tower", LevelNameProblem::NONE},
        {"   ", LevelNameProblem::EMPTY},
        {"", LevelNameProblem::EMPTY},
        {"badminton court", LevelNameProblem::NONE},
        {"My BAD level", LevelNameProblem::BANNED},
        {"b4d", LevelNameProblem::BANNED},
        {"so very bad", LevelNameProblem::BANNED},
        {"123456789012345678901234567890", LevelNameProblem::NONE},
        {"1234567890123456789012345678901", LevelNameProblem::TOO_LONG},
        {"  123456789012345678901234567890  ", LevelNameProblem::NONE},  // ends trimmed first
        {"left\xE2\x80\xAEright", LevelNameProblem::HIDDEN_CHARACTERS},  // right-to-left override
        {"two\nlines", LevelNameProblem::HIDDEN_CHARACTERS},
        {"\xFF\xFE", LevelNameProblem::NOT_UTF8},
        // Thirty letters each with a combining accent count thirty once composed.
        {"e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         LevelNameProblem::NONE},
        {"\xD8\xA8\xD8\xB1\xD8\xAC", LevelNameProblem::NONE},  // an Arabic word
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(formats::CheckLevelName(c.name, words), c.problem) << c.name;
}

TEST(LevelNameTest, KeepsTheTrimmedComposedForm) {
    formats::NameMatcher words;
    std::string kept;
    EXPECT_EQ(formats::CheckLevelName("  Cafe\xCC\x81 tower \t", words, &kept), LevelNameProblem::NONE);
    EXPECT_EQ(kept, "Caf\xC3\xA9 tower");
}

}  // namespace
