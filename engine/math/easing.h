// Easing curves for tweens: normalised f(t) on [0, 1] and Penner's (time, begin, change, duration) forms.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class EaseType {
    LINEAR,
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    BACK_IN,
    BACK_OUT,
    ELASTIC_OUT,
    BOUNCE_OUT,
};

/// Stateless curves; pure and thread-safe. Normalised forms take t in [0, 1] and give f(0) = 0, f(1) = 1
/// (BACK and ELASTIC overshoot in between).
struct Easing {
    /// The curve of type at t; t is clamped to [0, 1] so a tween's last frame lands exactly on 1.
    static float Evaluate(EaseType type, float t);
    /// The data-file name of a curve: "linear", "quadIn", ... "bounceOut" (camelCase, exact case).
    static std::optional<EaseType> FromName(std::string_view name);
    static std::string_view Name(EaseType type);

    static float Linear(float t) { return t; }
    static float QuadIn(float t);
    static float QuadOut(float t);
    static float QuadInOut(float t);
    static float CubicIn(float t);
    static float CubicOut(float t);
    static float CubicInOut(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    /// Pulls back by about 10% before moving (overshoot 1.70158).
    static float BackIn(float t);
    static float BackOut(float t);
    static float ElasticOut(float t);
    static float BounceOut(float t);

    // Penner's forms: t is the elapsed time, b the start value, c the total change, d the duration (same
    // unit as t). A duration <= 0 gives the end value b + c.
    static float QuadIn(float t, float b, float c, float d);
    static float QuadOut(float t, float b, float c, float d);
    static float QuadInOut(float t, float b, float c, float d);
    static float CubicIn(float t, float b, float c, float d);
    static float CubicOut(float t, float b, float c, float d);
    static float CubicInOut(float t, float b, float c, float d);
    /// amplitude 0 (or below |c|) means c with phase p / 4; period 0 means d * 0.3.
    static float ElasticOut(float t, float b, float c, float d, float amplitude = 0.0f, float period = 0.0f);
};

}  // namespace engine
