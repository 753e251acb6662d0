// xoshiro256** (Blackman and Vigna, 2018) with splitmix64 seeding, and the draws built on its output.
#include "engine/core/random.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

constexpr int FLOAT_BITS = 24;  // a float's mantissa: every value of this many bits is exact
constexpr float FLOAT_STEPS = static_cast<float>((1u << FLOAT_BITS) - 1u);
constexpr float FLOAT_SCALE = 1.0f / static_cast<float>(1u << FLOAT_BITS);

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // splitmix64 is a bijection over distinct counters, so the state is never all zero.
    for (std::uint64_t& word : state)
        word = SplitMix64(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^64 mod span would make the low results likelier; they are drawn again.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t draw = Next();
    while (draw < threshold)
        draw = Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding may step one unit past the far bound.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    return static_cast<float>(Next() >> (64 - FLOAT_BITS)) / FLOAT_STEPS;
}

bool Random::Chance(float p) {
    // In [0, 1): p = 1 is always true and p = 0 never is.
    const float draw = static_cast<float>(Next() >> (64 - FLOAT_BITS)) * FLOAT_SCALE;
    return draw < p;
}

Random& Random::Default() {
    static Random source(ClockSeed());
    return source;
}

void Random::SetDefaultSeed(std::uint64_t seed) {
    Default().Seed(seed);
}

}  // namespace engine
