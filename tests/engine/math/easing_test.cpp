// Tests for Easing: end points of every curve, names for data files, and Penner's elastic values.
#include "engine/math/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr EaseType ALL[] = {EaseType::LINEAR,       EaseType::QUAD_IN,   EaseType::QUAD_OUT,
                            EaseType::QUAD_IN_OUT,  EaseType::CUBIC_IN,  EaseType::CUBIC_OUT,
                            EaseType::CUBIC_IN_OUT, EaseType::SINE_IN,   EaseType::SINE_OUT,
                            EaseType::SINE_IN_OUT,  EaseType::BACK_IN,   EaseType::BACK_OUT,
                            EaseType::ELASTIC_OUT,  EaseType::BOUNCE_OUT};

TEST(EasingTest, EveryCurveRunsFromZeroToOne) {
    for (const EaseType type : ALL) {
        const std::string_view name = Easing::Name(type);
        EXPECT_NEAR(Easing::Evaluate(type, 0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(type, 1.0f), 1.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(type, 1.2f), 1.0f, 1e-6f) << name << " past the end";
        EXPECT_NEAR(Easing::Evaluate(type, -0.5f), 0.0f, 1e-6f) << name << " before the start";
        EXPECT_EQ(Easing::FromName(name), type) << name;
    }
}

TEST(EasingTest, CurvesHaveTheirShape) {
    struct Case {
        EaseType type;
        float t, value;
    };
    const Case cases[] = {
        {EaseType::QUAD_IN, 0.5f, 0.25f},         {EaseType::QUAD_OUT, 0.5f, 0.75f},
        {EaseType::QUAD_IN_OUT, 0.25f, 0.125f},   {EaseType::QUAD_IN_OUT, 0.75f, 0.875f},
        {EaseType::CUBIC_IN, 0.5f, 0.125f},       {EaseType::CUBIC_OUT, 0.5f, 0.875f},
        {EaseType::CUBIC_IN_OUT, 0.75f, 0.9375f}, {EaseType::SINE_IN_OUT, 0.5f, 0.5f},
        {EaseType::SINE_OUT, 1.0f / 3.0f, 0.5f},  {EaseType::BOUNCE_OUT, 1.0f / 2.75f, 1.0f},
        {EaseType::BACK_IN, 0.5f, -0.0876975f},   {EaseType::ELASTIC_OUT, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.type, c.t), c.value, 1e-5f) << Easing::Name(c.type) << " at " << c.t;
    }
}

TEST(EasingTest, FromNameRefusesUnknownNames) {
    for (const char* name : {"", "QuadIn", "quadin", "elastic", "bounceIn", "linear "}) {
        EXPECT_FALSE(Easing::FromName(name).has_value()) << '"' << name << '"';
    }
}

TEST(EasingTest, PennerElasticOutValues) {
    struct Case {
        float t, b, c, d, amplitude, period, value;
    };
    // Values worked out by hand from Penner's formula; each sine lands on +-1/2.
    const Case cases[] = {
        {0.1f, 0, 1, 1, 0, 0, 1.25f},    {0.5f, 0, 1, 1, 0, 0, 1.015625f}, {1.0f, 10, -4, 2, 0, 0, 5.9375f},
        {0.5f, 0, 1, 1, 2, 0, 0.96875f}, {0.0f, 3, 5, 2, 0, 0, 3.0f},      {2.0f, 3, 5, 2, 0, 0, 8.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::ElasticOut(c.t, c.b, c.c, c.d, c.amplitude, c.period), c.value, 1e-5f)
            << "t=" << c.t << " b=" << c.b << " c=" << c.c << " d=" << c.d << " a=" << c.amplitude;
    }
    // A tween to where it already is stays put instead of going NaN.
    EXPECT_EQ(Easing::ElasticOut(0.3f, 7, 0, 1), 7.0f);
}

TEST(EasingTest, PennerPolynomialFormsScaleTheNormalisedCurves) {
    using Fn = float (*)(float, float, float, float);
    using Unit = float (*)(float);
    const std::pair<Fn, Unit> forms[] = {
        {Easing::QuadIn, Easing::QuadIn},       {Easing::QuadOut, Easing::QuadOut},
        {Easing::QuadInOut, Easing::QuadInOut}, {Easing::CubicIn, Easing::CubicIn},
        {Easing::CubicOut, Easing::CubicOut},   {Easing::CubicInOut, Easing::CubicInOut},
    };
    for (const auto& [penner, unit] : forms) {
        for (const float t : {0.0f, 0.3f, 1.0f, 1.5f, 2.0f}) {
            EXPECT_NEAR(penner(t, 10, -4, 2), 10 - 4 * unit(t / 2), 1e-5f) << "t=" << t;
        }
        EXPECT_EQ(penner(0.5f, 10, -4, 0), 6.0f);  // zero duration: already there
    }
}

}  // namespace
}  // namespace engine
