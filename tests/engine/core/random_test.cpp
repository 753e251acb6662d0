// Tests for Random: the exact sequence per seed, bounds of every draw, and rough uniformity.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>

namespace {

using engine::Random;

// Outputs of xoshiro256** seeded through splitmix64, from an independent implementation. If these
// change, every saved replay and seeded test in the game changes with them.
TEST(RandomTest, SequenceIsFixedBySeed) {
    Random zero(0);
    EXPECT_EQ(zero.Next(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(zero.Next(), 0xbf6e1f784956452aull);
    EXPECT_EQ(zero.Next(), 0x1a5f849d4933e6e0ull);
    Random dated(20261223);
    EXPECT_EQ(dated.Next(), 0xdb5e6ec9e632c7c1ull);
    EXPECT_EQ(dated.Next(), 0x1018fdeaa6b3886eull);

    Random a(99);
    Random b(99);
    std::array<std::uint64_t, 8> first{};
    for (auto& value : first) {
        value = a.Next();
        EXPECT_EQ(value, b.Next());
    }
    a.Seed(99);
    for (auto value : first)
        EXPECT_EQ(a.Next(), value);
}

TEST(RandomTest, DefaultIsReseedable) {
    Random::SetDefaultSeed(5);
    const float first = Random::Default().Value();
    Random::SetDefaultSeed(5);
    EXPECT_EQ(Random::Default().Value(), first);
    EXPECT_EQ(Random(5).Value(), first);
}

TEST(RandomTest, IntRangeStaysInBounds) {
    struct Case {
        int min;
        int max;
    };
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    const Case cases[] = {
        {0, 10}, {-5, 5}, {3, 4}, {lowest, highest}, {lowest, lowest + 2}, {highest - 2, highest}};
    Random random(1);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
        }
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 2), 7);
}

TEST(RandomTest, FloatDrawsStayInBounds) {
    Random random(2);
    for (int i = 0; i < 5000; ++i) {
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float value = random.Range(-2.5f, 0.1f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 0.1f);
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

// Loose bounds, over five standard deviations, with a fixed seed: they catch a skewed or stuck draw.
TEST(RandomTest, DrawsAreRoughlyUniform) {
    Random random(3);
    std::array<int, 6> buckets{};
    for (int i = 0; i < 60000; ++i)
        ++buckets[static_cast<std::size_t>(random.Range(0, 6))];
    for (int count : buckets)
        EXPECT_NEAR(count, 10000, 500);

    double sum = 0.0;
    std::array<int, 10> deciles{};
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        sum += value;
        ++deciles[std::min<std::size_t>(static_cast<std::size_t>(value * 10.0f), 9)];
    }
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
    for (int count : deciles)
        EXPECT_NEAR(count, 2000, 250);
}

TEST(RandomTest, ChanceFollowsProbability) {
    Random random(4);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(random.Chance(0.0f));
        ASSERT_TRUE(random.Chance(1.0f));
        if (random.Chance(0.3f)) ++hits;
    }
    EXPECT_NEAR(hits, 3000, 250);
}

}  // namespace
