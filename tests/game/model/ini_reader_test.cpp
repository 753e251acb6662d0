// The INI reader: what the data files may hold, and every kind of error that fails the whole file.
#include "game/model/ini_reader.h"

#include <gtest/gtest.h>

namespace {

using OstrilonGame::IniReader;

TEST(IniReaderTest, ReadsSectionsKeysAndGlobalsTrimmed) {
    IniReader reader;
    auto doc = reader.Parse(
        "# comment\n  version = 3 \n\n{ First }\nid=0\n  name =  two words  \r\n#{NotASection}\n{Second}\nid "
        "= 1\n"
        "empty =\n",
        nullptr);
    ASSERT_TRUE(doc);
    ASSERT_NE(doc->global.Find("version"), nullptr);
    EXPECT_EQ(*doc->global.Find("version"), "3");
    ASSERT_EQ(doc->sections.size(), 2u);
    EXPECT_EQ(doc->sections[0].name, "First");
    EXPECT_EQ(*doc->sections[0].Find("name"), "two words");
    EXPECT_EQ(doc->sections[1].FindInt("id"), 1);
    EXPECT_EQ(*doc->sections[1].Find("empty"), "");
    EXPECT_EQ(doc->FindSection("Second"), &doc->sections[1]);
    EXPECT_EQ(doc->sections[0].Find("ID"), nullptr);  // keys are case-sensitive
}

TEST(IniReaderTest, ErrorsFailTheWholeFileWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{A}\nid = 1\nid = 2\n", "line 3: repeated key \"id\""},
        {"{A}\njust words\n", "line 2: expected a section"},
        {"{A}\nx=1\n{A}\n", "line 3: repeated section \"A\""},
        {"{A\nx=1\n", "line 1: a section line must end with \"}\""},
        {"{  }\n", "line 1: empty section name"},
        {"{A}\n = value\n", "line 2: empty key"},
        {"k = 1\nk = 2\n", "line 2: repeated key \"k\""},
    };
    IniReader reader;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(reader.Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(IniReaderTest, SameKeyInTwoSectionsIsFine) {
    EXPECT_TRUE(IniReader{}.Parse("{A}\nid = 0\n{B}\nid = 1", nullptr));
}

TEST(IniReaderTest, Int32ParsingIsStrict) {
    using OstrilonGame::ParseInt32;
    EXPECT_EQ(ParseInt32("42"), 42);
    EXPECT_EQ(ParseInt32("-7"), -7);
    EXPECT_EQ(ParseInt32("+7"), 7);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    for (const char* bad : {"", "2147483648", "4x", " 4", "0x10", "1.5", "+"})
        EXPECT_FALSE(ParseInt32(bad)) << bad;
}

}  // namespace
