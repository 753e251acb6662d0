// The synthesiser: lengths, levels, loops and determinism, and every clip the game names, as shipped.
#include "tools/sfx/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::vector<float> RenderText(const std::string& text) {
    sfx::RecipeError error;
    auto recipe = sfx::ParseRecipe(text, "test.sfx", &error);
    EXPECT_TRUE(recipe) << error.Text();
    if (!recipe) return {};
    std::string why;
    auto samples = sfx::Render(*recipe, &why);
    EXPECT_TRUE(samples) << why;
    return samples ? *samples : std::vector<float>();
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SynthTest, LengthFollowsTheEnvelopesStartsAndPatterns) {
    const struct {
        const char* text;
        float seconds;
    } cases[] = {
        {"[voice]\nattack = 0.01\nsustain = 0.1\ndecay = 0.09\n", 0.2f},
        {"[voice]\nstart = 0.5\nattack = 0\nsustain = 0.1\ndecay = 0.1\n", 0.7f},
        // The last note starts at step 3 (0.3 s) and holds two steps: 0.3 + 0.1 + 0.1 + 0.05 decay.
        {"[voice]\nnotes = C4 . . E4 -\nstep = 0.1\nattack = 0\nsustain = 0.1\ndecay = 0.05\n", 0.55f},
        // A loop lasts exactly its pattern, however long the notes ring.
        {"[sound]\nloop = true\n[voice]\nnotes = C4 . . .\nstep = 0.1\ndecay = 1\n", 0.4f},
        {"[sound]\nlength = 1.5\n[voice]\nsustain = 0.1\n", 1.5f},
    };
    for (const auto& c : cases) {
        const auto samples = RenderText(c.text);
        EXPECT_NEAR(static_cast<float>(samples.size()) / sfx::SAMPLE_RATE, c.seconds, 1.5f / sfx::SAMPLE_RATE)
            << c.text;
    }
}

TEST(SynthTest, EveryWaveReachesThePeakWithoutClippingOrOffset) {
    for (const char* wave : {"square", "saw", "sine", "triangle", "noise"}) {
        const auto samples = RenderText(std::string("[sound]\npeak = 0.6\n[voice]\nwave = ") + wave +
                                        "\nfrequency = 220\nvibrato_depth = 0.05\nlowpass = 3000\n"
                                        "resonance = 0.9\nhighpass = 80\nduty = 0.2\nsustain = 0.3\n");
        const sfx::Levels levels = sfx::Measure(samples);
        EXPECT_NEAR(levels.peak, 0.6f, 1e-4f) << wave;
        EXPECT_GT(levels.rms, 0.05f) << wave;
        double sum = 0;
        for (float s : samples)
            sum += s;
        EXPECT_LT(std::fabs(sum / samples.size()), 0.01) << wave << " has a constant offset";
    }
}

TEST(SynthTest, RenderingIsRepeatableAndTheSeedChangesTheNoise) {
    const std::string noise = "[voice]\nwave = noise\nfrequency = 2000\nsustain = 0.05\n";
    EXPECT_EQ(RenderText(noise), RenderText(noise));
    EXPECT_NE(RenderText(noise), RenderText("[sound]\nseed = 2\n" + noise));
}

TEST(SynthTest, ALoopWrapsWhatRingsPastItsEndRoundToItsStart) {
    // One note on the last of four steps, ringing for a second: its tail is heard at the loop's start.
    const auto looped = RenderText(
        "[sound]\nloop = true\n[voice]\nwave = sine\nnotes = . . . C5\n"
        "step = 0.1\nattack = 0\nsustain = 0.2\ndecay = 0.2\n");
    ASSERT_EQ(looped.size(), static_cast<size_t>(0.4 * sfx::SAMPLE_RATE));
    EXPECT_GT(sfx::Measure(std::vector<float>(looped.begin(), looped.begin() + 2000)).rms, 0.1f);
    // Across the seam the wave moves no more than it does anywhere inside.
    float largest = 0;
    for (size_t i = 1; i < looped.size(); ++i)
        largest = std::max(largest, std::fabs(looped[i] - looped[i - 1]));
    EXPECT_LE(std::fabs(looped.front() - looped.back()), largest * 1.01f);
}

TEST(SynthTest, SilenceIsAnError) {
    auto recipe = sfx::ParseRecipe(
        "[voice]\nwave = sine\nfrequency = 1\nsustain = 0.00002\nattack = 0\n"
        "decay = 0\n",
        "quiet.sfx", nullptr);
    ASSERT_TRUE(recipe);
    recipe->voices[0].volume = 1e-9f;
    std::string why;
    EXPECT_FALSE(sfx::Render(*recipe, &why));
    EXPECT_NE(why.find("silence"), std::string::npos) << why;
}

TEST(SynthTest, WavIsSixteenBitMonoPcmWithClampedSamples) {
    const std::string wav = sfx::EncodeWav({0.0f, 1.0f, -1.0f, 2.0f, -0.5f});
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    int16_t format[2];
    std::memcpy(format, wav.data() + 20, 4);
    EXPECT_EQ(format[0], 1);  // PCM
    EXPECT_EQ(format[1], 1);  // one channel
    int16_t samples[5];
    std::memcpy(samples, wav.data() + 44, sizeof samples);
    EXPECT_EQ(samples[1], 32767);
    EXPECT_EQ(samples[2], -32767);
    EXPECT_EQ(samples[3], 32767);
    EXPECT_EQ(samples[4], -16384);
}

// Every clip the game's sound list names, rendered from its recipe in the tree and written by the build.
TEST(SynthTest, EverySoundOfTheGameHasARecipeAndAClip) {
    const char* names[] = {"SFX_SONIC_BRAND",
                           "BGM",
                           "WIN",
                           "CHEER",
                           "THUMBS",
                           "LOSE",
                           "UI_ACCEPT",
                           "UI_BACK",
                           "UI_RESET",
                           "SFX_FAILED",
                           "SFX_SUCCESS",
                           "SFX_IMPACT_1",
                           "SFX_IMPACT_2",
                           "SFX_IMPACT_3",
                           "SFX_POP_BUBBLE",
                           "SFX_RECEIVE_CASH",
                           "SFX_COLLECT_1",
                           "SFX_COLLECT_2",
                           "SFX_COLLECT_3",
                           "SFX_COLLECT_4",
                           "SFX_WHOOSH_1",
                           "SFX_WHOOSH_2",
                           "SFX_WHOOSH_3",
                           "SFX_WHOOSH_4",
                           "SFX_SPRING_BOUNCE",
                           "SFX_FAN",
                           "SFX_DRAW",
                           "SFX_STROKE_LAND",
                           "SFX_CHARACTER_LAND"};
    for (const char* name : names) {
        const fs::path recipeFile =
            fs::path(OSTRILON_SOURCE_DIR) / "assets" / "Sounds" / (std::string(name) + ".sfx");
        sfx::RecipeError error;
        auto recipe = sfx::ParseRecipe(ReadFile(recipeFile), recipeFile.string(), &error);
        ASSERT_TRUE(recipe) << error.Text();
        // The music, the fan and the marker are the loops; everything else plays once.
        const std::string id = name;
        EXPECT_EQ(recipe->loop, id == "BGM" || id == "SFX_FAN" || id == "SFX_DRAW") << name;
        std::string why;
        auto samples = sfx::Render(*recipe, &why);
        ASSERT_TRUE(samples) << name << ": " << why;
        const sfx::Levels levels = sfx::Measure(*samples);
        EXPECT_LE(levels.peak, 0.9f) << name;
        EXPECT_GT(levels.rms, 0.05f) << name << " is nearly silent";
        const float seconds = static_cast<float>(samples->size()) / sfx::SAMPLE_RATE;
        EXPECT_GT(seconds, 0.05f) << name;
        EXPECT_LT(seconds, std::string(name) == "BGM" ? 60.0f : 3.0f) << name;
        // The build's clip is this rendering, byte for byte.
        const fs::path clip =
            fs::path(OSTRILON_GENERATED_ASSETS_DIR) / "Sounds" / (std::string(name) + ".wav");
        EXPECT_EQ(ReadFile(clip), sfx::EncodeWav(*samples)) << clip;
    }
}

}  // namespace
