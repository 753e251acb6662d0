// The one injectable source of randomness: xoshiro256** seeded by splitmix64, the same on every platform.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// A seeded generator whose sequence depends only on the seed (never on the standard library), so that
/// tests and replays can fix it. Not thread-safe: one instance per thread; Default() is main thread only.
class Random {
public:
    explicit Random(std::uint64_t seed);
    /// Restarts the sequence as if newly made with `seed`.
    void Seed(std::uint64_t seed);

    /// The next raw 64-bit output of xoshiro256**.
    std::uint64_t Next();
    /// Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when max <= min.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in [minInclusive, maxInclusive] at 24-bit resolution; bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// True with probability p: never for p <= 0, always for p >= 1. Always consumes one draw.
    bool Chance(float p);

    /// The process-wide source, seeded from the clock when first used.
    static Random& Default();
    /// Reseeds Default(), e.g. from a test or a --seed option.
    static void SetDefaultSeed(std::uint64_t seed);

private:
    std::array<std::uint64_t, 4> state{};
};

}  // namespace engine
