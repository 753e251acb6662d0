// Scalar maths helpers for gameplay code: clamping, interpolation, angles in degrees, rounding.
#pragma once

#include <limits>

namespace engine {

/// Stateless float and int helpers. Angles are in degrees. All functions are pure and thread-safe.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    /// Smallest positive normal float; the floor of Approximately's tolerance.
    static constexpr float EPSILON = std::numeric_limits<float>::min();
    static constexpr float INFINITY_F = std::numeric_limits<float>::infinity();

    /// v limited to [lo, hi]; expects lo <= hi.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    /// 1 for v >= 0 (zero included), -1 otherwise.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    /// a + (b - a) * t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v);

    /// Steps current towards target by at most maxDelta and never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// t wrapped into [0, length), also for negative t; 0 when length <= 0.
    static float Repeat(float t, float length);
    /// t bounced between 0 and length, symmetric for negative t; 0 when length <= 0.
    static float PingPong(float t, float length);

    /// Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Interpolates angles in degrees along the shortest way; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    /// MoveTowards for angles in degrees, taking the shortest way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    /// True when a and b differ by less than a relative 1e-6 (or 8 * EPSILON near zero).
    static bool Approximately(float a, float b);

    /// Hermite interpolation from -> to with zero slope at both ends; t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    /// Critically damped spring towards target. velocity is carried between calls by the caller;
    /// smoothTime and deltaTime in seconds, maxSpeed in units per second. deltaTime 0 leaves current.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    /// Float to int conversions; v must lie within the int range.
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    /// Rounds to the nearest int, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float v);
};

}  // namespace engine
