// UTF-8 to Java strings and back through the bridge's JNI helpers, on a desktop JVM.
#include "game/services/android/jni_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/services/android/jvm_fixture.h"

namespace {

struct Conversion {
    const char* name;
    std::string utf8;
    int javaLength;  // UTF-16 units on the Java side
    std::string back;
};

void PrintTo(const Conversion& conversion, std::ostream* out) {
    *out << conversion.name;
}

class JniStringTest : public JvmFixture, public ::testing::WithParamInterface<Conversion> {};

TEST_P(JniStringTest, ReachesJavaAsUtf16AndComesBackAsUtf8) {
    Corvane::JniLocal<jstring> text = Corvane::JniString(env, GetParam().utf8);
    ASSERT_TRUE(text);
    EXPECT_EQ(env->GetStringLength(text.Get()), GetParam().javaLength);
    EXPECT_EQ(Corvane::JniToUtf8(env, text.Get()), GetParam().back);
}

const std::string FFFD = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Texts, JniStringTest,
    ::testing::Values(Conversion{"Empty", "", 0, ""}, Conversion{"Ascii", "level 42", 8, "level 42"},
                      Conversion{"TwoAndThreeBytes", "\xC3\xA9\xE2\x82\xAC", 2, "\xC3\xA9\xE2\x82\xAC"},
                      // Beyond the BMP: one surrogate pair in Java, four bytes again in UTF-8.
                      Conversion{"Emoji", "\xF0\x9F\xA7\xA0!", 3, "\xF0\x9F\xA7\xA0!"},
                      Conversion{"EmbeddedNul", std::string("a\0b", 3), 3, std::string("a\0b", 3)},
                      Conversion{"StrayByte",
                                 "a\xFF"
                                 "b",
                                 3, "a" + FFFD + "b"},
                      Conversion{"Overlong", "\xC0\xAF", 2, FFFD + FFFD},
                      Conversion{"TruncatedAtTheEnd", "x\xE2\x82", 2, "x" + FFFD},
                      Conversion{"EncodedSurrogate", "\xED\xA0\x80", 1, FFFD}),
    [](const ::testing::TestParamInfo<Conversion>& param) { return std::string(param.param.name); });

TEST_F(JniStringTest, AnUnpairedSurrogateFromJavaBecomesAReplacementCharacter) {
    const jchar units[] = {'a', 0xD83E, 'b'};
    Corvane::JniLocal<jstring> text(env, env->NewString(units, 3));
    EXPECT_EQ(Corvane::JniToUtf8(env, text.Get()), "a" + FFFD + "b");
    EXPECT_EQ(Corvane::JniToUtf8(env, nullptr), "");
}

}  // namespace
