// The values an animation curve can hold (number, vector, colour, flag, text) and blending between them.
#pragma once

#include <string>
#include <variant>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

/// Numbers (alpha, fill amount), vectors (position, Euler rotation, scale), colours, flags (active) and
/// strings (sprite paths for sprite swaps). Index order matches AnimValueKind.
using AnimValue = std::variant<float, Vector3, Color, bool, std::string>;

enum class AnimValueKind { FLOAT, VECTOR3, COLOR, BOOL, STRING };

inline AnimValueKind KindOf(const AnimValue& value) {
    return static_cast<AnimValueKind>(value.index());
}

/// Blends a towards b by t (not clamped, so overshooting easing curves overshoot). Flags and strings step:
/// b from t >= 1, a before. Values of different kinds give b.
AnimValue BlendValues(const AnimValue& a, const AnimValue& b, float t);

}  // namespace engine
