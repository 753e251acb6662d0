// Unit quaternion rotations with Euler angles in degrees (applied about z, then x, then y).
#pragma once

#include "engine/math/vector3.h"

namespace engine {

/// q = (axis * sin(a/2), cos(a/2)); q * v rotates v. A plain value type; pure and thread-safe.
/// Positive turns: about Forward takes Right to Up, about Up takes Forward to Right, about Right takes
/// Forward to Down.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by z degrees about Forward, then x about Right, then y about Up:
    /// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation by degrees about axis (any length); Identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Rotation that takes Forward to forward and Up as close to up as possible. Identity for a zero
    /// forward; when up is parallel to forward, the shortest turn from Forward to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// Shortest rotation taking the direction of from to that of to; Identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// The opposite rotation (conjugate over squared norm).
    static Quaternion Inverse(const Quaternion& q);
    /// Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc; t clamped to [0, 1]. Cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegrees, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    /// Angle in degrees, [0, 180], of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Unit-length copy; Identity for a (near) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    /// True when a and b are within eps per component, counting q and -q as the same rotation.
    static bool Approximately(const Quaternion& a, const Quaternion& b, float eps = 1e-5f);

    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    /// At x = 90 or 270 (gimbal lock) z is reported as 0 and the whole turn goes into y.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }
    /// angle in degrees [0, 360] about a unit axis; Right and 0 for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;
};

/// Composition: (a * b) * v == a * (b * v), so b is applied first.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
/// v rotated by q (q is taken as unit length).
Vector3 operator*(const Quaternion& q, const Vector3& v);
/// Exact comparison; use Quaternion::Approximately for computed values.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

}  // namespace engine
