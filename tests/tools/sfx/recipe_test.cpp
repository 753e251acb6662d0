// Sound recipes: what they parse into, note names, and errors that name the file and line.
#include "tools/sfx/recipe.h"

#include <gtest/gtest.h>

namespace {

TEST(RecipeTest, ParsesSoundAndVoicesWithNotesAndComments) {
    auto recipe = sfx::ParseRecipe(R"(# a comment line
[sound]
loop = true       # trailing comment
peak = 0.5
seed = 9
[voice]
wave = noise
frequency = A4
notes = C4 - . F#4 | x -   # "x" is the voice's own frequency
step = 0.25
[voice]
wave = sine
slide_to = 880
)",
                                   "t.sfx", nullptr);
    ASSERT_TRUE(recipe);
    EXPECT_TRUE(recipe->loop);
    EXPECT_FLOAT_EQ(recipe->peak, 0.5f);
    EXPECT_EQ(recipe->seed, 9u);
    ASSERT_EQ(recipe->voices.size(), 2u);
    const sfx::Voice& v = recipe->voices[0];
    EXPECT_EQ(v.wave, sfx::Wave::NOISE);
    EXPECT_EQ(v.patternSteps, 6);
    ASSERT_EQ(v.notes.size(), 3u);
    EXPECT_EQ(v.notes[0].step, 0);
    EXPECT_EQ(v.notes[0].length, 2);
    EXPECT_NEAR(v.notes[0].frequency, 261.63f, 0.01f);
    EXPECT_EQ(v.notes[1].step, 3);
    EXPECT_NEAR(v.notes[1].frequency, 369.99f, 0.01f);
    EXPECT_EQ(v.notes[2].length, 2);
    EXPECT_FLOAT_EQ(v.notes[2].frequency, 440.0f);
    EXPECT_EQ(recipe->voices[1].wave, sfx::Wave::SINE);
    EXPECT_FLOAT_EQ(recipe->voices[1].slideTo, 880.0f);
}

TEST(RecipeTest, NoteNames) {
    EXPECT_FLOAT_EQ(*sfx::NoteFrequency("A4"), 440.0f);
    EXPECT_NEAR(*sfx::NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(*sfx::NoteFrequency("Bb3"), 233.08f, 0.01f);
    EXPECT_NEAR(*sfx::NoteFrequency("A#3"), 233.08f, 0.01f);
    EXPECT_NEAR(*sfx::NoteFrequency("C8"), 4186.0f, 0.1f);
    for (const char* bad : {"H4", "C", "c4", "C10", "C#", "C-1", "", "A4x"}) {
        EXPECT_FALSE(sfx::NoteFrequency(bad)) << bad;
    }
}

TEST(RecipeTest, ErrorsNameTheFileAndLine) {
    const struct {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"[voice]\nfrequncy = 3\n", 2, "unknown key \"frequncy\""},
        {"[voice]\nwave = piano\n", 2, "\"wave\" expects"},
        {"[voice]\nvolume = 2\n", 2, "from 0 to 1"},
        {"[voice]\nvolume = loud\n", 2, "not \"loud\""},
        {"[voice]\nfrequency = 0\n", 2, "frequency in Hz"},
        {"[voice]\nfrequency = 30000\n", 2, "frequency in Hz"},
        {"[voice]\nnotes = C4 Q9\n", 2, "\"Q9\" in notes"},
        {"[voice]\nnotes = - C4\n", 2, "no note sounds before it"},
        {"[voice]\nnotes = C4 . -\n", 2, "no note sounds before it"},
        {"[voice]\n\n\nattack\n", 4, "key = value"},
        {"[voice]\nattack =\n", 2, "has no value"},
        {"wave = sine\n", 1, "before any [sound] or [voice]"},
        {"[voices]\n", 1, "unknown section"},
        {"[voice]\n[sound]\n", 2, "before the first [voice]"},
        {"[sound]\n[sound]\n", 2, "a second [sound]"},
        {"[sound]\nloop = yes\n", 2, "true or false"},
        {"[sound]\nseed = -1\n", 2, "whole number"},
        {"[sound]\nlength = 1\n", 0, "no [voice] section"},
        {"[voice]\nattack = 0\nsustain = 0\ndecay = 0\n", 0, "has no length"},
        {"[voice]\nstart = 59\nsustain = 5\n", 0, "past 60 seconds"},
        {"[voice]\nsustain = nan\n", 2, "expects a number"},
    };
    for (const auto& c : cases) {
        sfx::RecipeError error;
        EXPECT_FALSE(sfx::ParseRecipe(c.text, "Sounds/BAD.sfx", &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        const std::string prefix =
            c.line ? "Sounds/BAD.sfx:" + std::to_string(c.line) + ": " : "Sounds/BAD.sfx: ";
        EXPECT_TRUE(error.Text().starts_with(prefix)) << error.Text();
        EXPECT_NE(error.Text().find(c.says), std::string::npos) << c.text << " -> " << error.Text();
    }
}

}  // namespace
