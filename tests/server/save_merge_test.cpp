// The union of two cloud save texts.
#include <gtest/gtest.h>

#include "server/save_merge.h"

namespace {

TEST(SaveMergeTest, MergesAsTheGameDoes) {
    struct Case {
        const char* what;
        const char* stored;
        const char* pushed;
        const char* merged;
    };
    const Case cases[] = {
        {"equal texts are kept as they are", "odd", "odd", "odd"},
        {"nothing stored", "", "L1 1,2\n", "L1 1,2\n"},
        {"friends of one level joined, in first-seen order", "L1 1,2\n", "L1 3,2\n", "L1 1,2,3\n"},
        {"levels of both, in key order", "L2 5\n", "L1 4\n", "L1 4\nL2 5\n"},
        {"voted levels last and joined", "votedLevel A\nL1 1\n", "votedLevel B,A\n",
         "L1 1\nvotedLevel A,B\n"},
        {"lines without a space kept once, first", "junk\nL1 1\n", "junk\nmore", "junk\nmore\nL1 1\n"},
        {"empty values and missing last line feed", "L1 1,,2", "L1 ,3", "L1 1,2,3\n"},
        {"only a value after the first space is split", "L1 a b\n", "L1 c\n", "L1 a b,c\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(server::MergeSaveTexts(c.stored, c.pushed), c.merged) << c.what;
}

}  // namespace
