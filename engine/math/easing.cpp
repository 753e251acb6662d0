// Easing curve bodies and the name table used by data files.
#include "engine/math/easing.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;

constexpr std::pair<std::string_view, EaseType> NAMES[] = {
    {"linear", EaseType::LINEAR},           {"quadIn", EaseType::QUAD_IN},
    {"quadOut", EaseType::QUAD_OUT},        {"quadInOut", EaseType::QUAD_IN_OUT},
    {"cubicIn", EaseType::CUBIC_IN},        {"cubicOut", EaseType::CUBIC_OUT},
    {"cubicInOut", EaseType::CUBIC_IN_OUT}, {"sineIn", EaseType::SINE_IN},
    {"sineOut", EaseType::SINE_OUT},        {"sineInOut", EaseType::SINE_IN_OUT},
    {"backIn", EaseType::BACK_IN},          {"backOut", EaseType::BACK_OUT},
    {"elasticOut", EaseType::ELASTIC_OUT},  {"bounceOut", EaseType::BOUNCE_OUT},
};

}  // namespace

float Easing::Evaluate(EaseType type, float t) {
    t = Mathf::Clamp01(t);
    switch (type) {
        case EaseType::LINEAR:
            return Linear(t);
        case EaseType::QUAD_IN:
            return QuadIn(t);
        case EaseType::QUAD_OUT:
            return QuadOut(t);
        case EaseType::QUAD_IN_OUT:
            return QuadInOut(t);
        case EaseType::CUBIC_IN:
            return CubicIn(t);
        case EaseType::CUBIC_OUT:
            return CubicOut(t);
        case EaseType::CUBIC_IN_OUT:
            return CubicInOut(t);
        case EaseType::SINE_IN:
            return SineIn(t);
        case EaseType::SINE_OUT:
            return SineOut(t);
        case EaseType::SINE_IN_OUT:
            return SineInOut(t);
        case EaseType::BACK_IN:
            return BackIn(t);
        case EaseType::BACK_OUT:
            return BackOut(t);
        case EaseType::ELASTIC_OUT:
            return ElasticOut(t);
        case EaseType::BOUNCE_OUT:
            return BounceOut(t);
    }
    return t;
}

std::optional<EaseType> Easing::FromName(std::string_view name) {
    for (const auto& [text, type] : NAMES) {
        if (text == name) return type;
    }
    return std::nullopt;
}

std::string_view Easing::Name(EaseType type) {
    for (const auto& [text, value] : NAMES) {
        if (value == type) return text;
    }
    return {};
}

float Easing::QuadIn(float t) {
    return t * t;
}
float Easing::QuadOut(float t) {
    return t * (2.0f - t);
}
float Easing::QuadInOut(float t) {
    return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
}
float Easing::CubicIn(float t) {
    return t * t * t;
}

float Easing::CubicOut(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

float Easing::CubicInOut(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

float Easing::SineIn(float t) {
    return 1.0f - std::cos(t * Mathf::PI * 0.5f);
}
float Easing::SineOut(float t) {
    return std::sin(t * Mathf::PI * 0.5f);
}
float Easing::SineInOut(float t) {
    return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
}
float Easing::BackIn(float t) {
    return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
}

float Easing::BackOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT) + 1.0f;
}

float Easing::ElasticOut(float t) {
    return ElasticOut(t, 0.0f, 1.0f, 1.0f);
}

float Easing::BounceOut(float t) {
    constexpr float K = 7.5625f;
    if (t < 1.0f / 2.75f) return K * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return K * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return K * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return K * t * t + 0.984375f;
}

float Easing::QuadIn(float t, float b, float c, float d) {
    if (d <= 0.0f) return b + c;
    t /= d;
    return c * t * t + b;
}

float Easing::QuadOut(float t, float b, float c, float d) {
    if (d <= 0.0f) return b + c;
    t /= d;
    return -c * t * (t - 2.0f) + b;
}

float Easing::QuadInOut(float t, float b, float c, float d) {
    if (d <= 0.0f) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float Easing::CubicIn(float t, float b, float c, float d) {
    if (d <= 0.0f) return b + c;
    t /= d;
    return c * t * t * t + b;
}

float Easing::CubicOut(float t, float b, float c, float d) {
    if (d <= 0.0f) return b + c;
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}

float Easing::CubicInOut(float t, float b, float c, float d) {
    if (d <= 0.0f) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

float Easing::ElasticOut(float t, float b, float c, float d, float amplitude, float period) {
    if (t == 0.0f) return b;
    if (d <= 0.0f) return b + c;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = period == 0.0f ? d * 0.3f : period;
    float a = amplitude;
    float s = 0.0f;
    // An unset amplitude takes the p / 4 branch too; otherwise c == 0 would give asin(0 / 0).
    if (a == 0.0f || a < Mathf::Abs(c)) {
        a = c;
        s = p / 4.0f;
    } else {
        s = p / (2.0f * Mathf::PI) * std::asin(c / a);
    }
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * (2.0f * Mathf::PI) / p) + c + b;
}

}  // namespace engine
