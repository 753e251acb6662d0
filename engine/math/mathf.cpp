// Scalar maths helpers: the non-trivial bodies of Mathf.
#include "engine/math/mathf.h"

#include <cmath>

namespace engine {

// Wraps, steps and blends plain floats without keeping anything between calls. The angle functions
// build on one another: LerpAngle and MoveTowardsAngle ask DeltaAngle for the signed shortest
// turn, and DeltaAngle gets it by wrapping with Repeat. SmoothDamp is the one with state, and that
// lives in the caller's velocity.
float Mathf::InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length also ends here.
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for t just below a multiple of it.
    return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives r = 4 and 3 - 1 = 2 on the way back; t = -1 wraps to r = 5 and
    // gives 1.
    return length - Abs(r - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, not current + delta: from 350 to 10 with maxDelta 30 the result is
    // 10, while maxDelta 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), EPSILON * 8.0f);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Cheap approximation of exp(-omega * dt) that stays stable for large steps.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    // Limiting the distance the spring sees is what limits its speed: maxSpeed 10 and smoothTime
    // 0.5 let it feel a gap of at most 5.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Never overshoot the goal; arriving exactly also stops the spring (a paused frame included).
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

int Mathf::FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}

int Mathf::CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

int Mathf::RoundToInt(float v) {
    const float lower = std::floor(v);
    const float frac = v - lower;
    const int n = static_cast<int>(lower);
    if (frac < 0.5f) return n;
    if (frac > 0.5f) return n + 1;
    // Only an exact half gets here. For -2.5, n is -3, which is odd, so the result is -2.
    return (n % 2 == 0) ? n : n + 1;
}

}  // namespace engine
