// Checked reads of JSON numbers for data files: a value that does not fit the target type is refused
// instead of being wrapped, rounded to infinity or cast out of range.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine::JsonNumber {

/// A JSON integer (signed or unsigned) within [low, high]; false for anything else, out left alone.
inline bool ToInt(const nlohmann::json& j, int& out, int64_t low = INT32_MIN, int64_t high = INT32_MAX) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (high < 0 || u > static_cast<uint64_t>(high) || static_cast<int64_t>(u) < low) return false;
        out = static_cast<int>(u);
        return true;
    }
    const int64_t v = j.get<int64_t>();
    if (v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

/// Any JSON number whose value is finite as a float; false for anything else, out left alone.
inline bool ToFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace engine::JsonNumber
