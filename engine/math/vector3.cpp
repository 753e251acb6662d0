// 3D vector operations that need the maths library.
#include "engine/math/vector3.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float mag = Magnitude();
    return mag > 1e-5f ? *this / mag : Zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float dist = delta.Magnitude();
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + delta / dist * maxDistance;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = v.SqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrMag) * maxLength;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of |cross| and dot stays accurate for tiny and near-opposite angles where acos does not.
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double dot = ax * bx + ay * by + az * bz;
    return static_cast<float>(std::atan2(cross, dot) * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = onNormal.SqrMagnitude();
    if (sqrMag < Mathf::EPSILON) return Zero();
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    const float length = lengthA + (lengthB - lengthA) * t;
    const Vector3 axis = Cross(a, b);
    const float angle = Angle(a, b);
    // Parallel or zero inputs have no unique plane of rotation: fall back to a straight line.
    if (axis.SqrMagnitude() < 1e-12f || lengthA <= 1e-5f || lengthB <= 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 unitA = a / lengthA;
    const Vector3 unitAxis = axis.Normalized();
    const float theta = angle * t * Mathf::DEG2RAD;
    // Rodrigues' rotation of unitA about an axis perpendicular to it.
    const Vector3 turned = unitA * std::cos(theta) + Cross(unitAxis, unitA) * std::sin(theta);
    return turned * length;
}

bool Vector3::Approximately(const Vector3& a, const Vector3& b, float eps) {
    return (a - b).SqrMagnitude() <= eps * eps;
}

}  // namespace engine
