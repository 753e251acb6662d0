// 4D vector operations that need the maths library.
#include "engine/math/vector4.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float Vector4::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const {
    const float mag = Magnitude();
    return mag > 1e-5f ? *this / mag : Zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistance) {
    const Vector4 delta = target - current;
    const float dist = delta.Magnitude();
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + delta / dist * maxDistance;
}

Vector4 Vector4::ClampMagnitude(const Vector4& v, float maxLength) {
    const float sqrMag = v.SqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrMag) * maxLength;
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

bool Vector4::Approximately(const Vector4& a, const Vector4& b, float eps) {
    return (a - b).SqrMagnitude() <= eps * eps;
}

}  // namespace engine
