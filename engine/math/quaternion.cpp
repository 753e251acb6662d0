// Quaternion maths; computed in double internally so that Euler round trips stay clean in float.
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Builds, blends and takes apart rotations. Most of the work lifts the float components into
// QuatD, goes through Mul, AxisTurn and NormalizeD, and rounds once at the end with ToFloat.
// Special cases are handed down a chain: LookRotation passes an unusable up to FromToRotation,
// which passes opposite directions to AngleAxis. RotateTowards measures with Angle and then steps
// with SlerpUnclamped. In a product the right-hand factor acts first, and both Euler and
// EulerAngles depend on that order.
constexpr double PI_D = 3.14159265358979323846;
constexpr double DEG2RAD_D = PI_D / 180.0;
constexpr double RAD2DEG_D = 180.0 / PI_D;

struct QuatD {
    double x, y, z, w;
};

QuatD ToDouble(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

Quaternion ToFloat(const QuatD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// Not commutative: the result applies b, then a. It must stay in step with the float operator* at
// the end.
QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double Norm(const QuatD& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

QuatD NormalizeD(const QuatD& q) {
    const double n = Norm(q);
    // Falling back to the identity keeps callers from dividing by zero, for instance when the
    // terms of a blend cancel out.
    if (n < 1e-30) return {0.0, 0.0, 0.0, 1.0};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// The axis must already have unit length, or the result does not. The half angle is what a
// quaternion stores: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
QuatD AxisTurn(double degrees, double ax, double ay, double az) {
    const double half = degrees * DEG2RAD_D * 0.5;
    const double s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

// Degrees wrapped into [0, 360) after rounding to float, so 359.99999997 reads back as 0.
float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;  // turns -0 into +0
}

// Rotation matrix (columns right, up, forward; all unit and orthogonal) to quaternion, Shepperd's method.
QuatD FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const double m00 = r.x, m11 = u.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    QuatD q{};
    // Each branch solves first for a component that is sure to be large, and s is four times that
    // component, so the divisions stay well away from zero. A half turn about y has the diagonal
    // (-1, 1, -1) and trace -1; the m11 branch gets s = 4 and y = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(u.x + r.y) / s, 0.25 * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25 * s, (r.y - u.x) / s};
    }
    // The basis comes from rounded floats, so the length can be slightly off 1.
    return NormalizeD(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const QuatD qx = AxisTurn(xDegrees, 1.0, 0.0, 0.0);
    const QuatD qy = AxisTurn(yDegrees, 0.0, 1.0, 0.0);
    const QuatD qz = AxisTurn(zDegrees, 0.0, 0.0, 1.0);
    // Read from right to left, this turns about z, then x, then y. EulerAngles inverts exactly
    // this order, so the two must change together.
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    if (len < 1e-20) return Identity();
    return ToFloat(AxisTurn(degrees, ax / len, ay / len, az / len));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    // An up vector along f leaves no sideways direction, so roll is undefined and the plain
    // shortest turn is used instead.
    if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // Up is rebuilt from f and r because the caller's up need not be perpendicular to forward, and
    // FromBasis requires an orthogonal basis.
    const Vector3 u = Vector3::Cross(f, r);
    return ToFloat(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const double d = Vector3::Dot(a, b);
    // Near a half turn both the cross product and 1 + d used below shrink towards zero and no
    // longer give a usable axis.
    if (d < -1.0 + 1e-6) {
        // Opposite directions: any axis perpendicular to from gives the half turn.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // When from lies along Right the first cross product vanishes; Up is then surely
        // perpendicular to it.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // For an angle a between the directions this holds sin(a) times the axis, and 1 + cos(a),
    // which normalises to sin(a/2) and cos(a/2) without any trigonometry. From (0, 0, 1) to (1, 0,
    // 0) it is (0, 1, 0, 1), a quarter turn about y.
    return ToFloat(NormalizeD({c.x, c.y, c.z, 1.0 + d}));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    // A zero quaternion has no inverse and comes back unchanged. Dividing by the squared norm
    // keeps the result right for non-unit input: (0, 0, 0, 2) gives w = 0.5.
    if (n <= 0.0f) return q;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const QuatD qa = NormalizeD(ToDouble(a));
    QuatD qb = NormalizeD(ToDouble(b));
    double cosTheta = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // q and -q are the same rotation, so flipping one end picks the shorter arc.
    if (cosTheta < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosTheta = -cosTheta;
    }
    double wa = 1.0 - t, wb = t;
    // Nearly equal rotations: the sine below vanishes, and a straight blend is exact enough.
    if (cosTheta < 1.0 - 1e-9) {
        const double theta = std::acos(std::min(cosTheta, 1.0));
        const double sinTheta = std::sin(theta);
        // These weights keep the turning speed constant in t. A t outside [0, 1] carries on along
        // the same arc.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloat(NormalizeD(
        {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w}));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const double tc = Mathf::Clamp01(t);
    // Flips b onto the shorter arc, as in SlerpUnclamped. Here a and b are not normalised first,
    // so a longer input pulls the blend towards itself.
    const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double wa = 1.0 - tc, wb = tc * sign;
    return ToFloat(
        NormalizeD({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test protects the division below when maxDegrees is negative. Otherwise an angle of
    // 90 with maxDegrees 30 gives t = 1/3; a negative maxDegrees turns away from to.
    if (angle == 0.0f || angle <= maxDegrees) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The angle of inverse(a) * b; atan2 keeps small angles exact where acos of the dot would not.
    const QuatD qa = NormalizeD(ToDouble(a));
    const QuatD qb = NormalizeD(ToDouble(b));
    const QuatD r = Mul({-qa.x, -qa.y, -qa.z, qa.w}, qb);
    const double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // fabs treats r and -r alike, which keeps the angle within 180 degrees.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(r.w)) * RAD2DEG_D);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const double n = Norm(ToDouble(q));
    if (n < 1e-12) return Identity();
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b, float eps) {
    const auto close = [eps](const Quaternion& p, const Quaternion& q) {
        return Mathf::Abs(p.x - q.x) <= eps && Mathf::Abs(p.y - q.y) <= eps && Mathf::Abs(p.z - q.z) <= eps &&
               Mathf::Abs(p.w - q.w) <= eps;
    };
    return close(a, b) || close(a, {-b.x, -b.y, -b.z, -b.w});
}

Vector3 Quaternion::EulerAngles() const {
    const QuatD q = NormalizeD(ToDouble(*this));
    // Rotation matrix entries of R = Ry * Rx * Rz that isolate each angle.
    const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    // In this matrix r10 and r11 are cos x times the sine and cosine of z, so their length is |cos
    // x|. Being non-negative, it confines x to [-90, 90] before wrapping: Euler(100, 0, 0) reads
    // back as (80, 180, 180), the same rotation.
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double ex = std::atan2(-r12, cosX);
    double ey = 0.0, ez = 0.0;
    // The four entries used for y and z all carry the factor cos x, so near zero their ratios
    // would be noise.
    if (cosX > 1e-6) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: y and z turn about the same line; put it all in y.
        const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
        const double r20 = 2.0 * (q.x * q.z - q.w * q.y);
        // At x = 90 only y - z can be told apart, at x = 270 only y + z: Euler(90, 30, 10) reads
        // back as (90, 20, 0).
        ey = std::atan2(-r20, r00);
    }
    return {WrapDegrees(ex * RAD2DEG_D), WrapDegrees(ey * RAD2DEG_D), WrapDegrees(ez * RAD2DEG_D)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const QuatD q = NormalizeD(ToDouble(*this));
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-12) {
        angle = 0.0f;
        axis = Vector3::Right();
        return;
    }
    // w keeps its sign here, unlike in Angle, so the result can exceed 180: negating a quarter
    // turn about Up gives 270 degrees about the opposite axis.
    angle = static_cast<float>(2.0 * std::atan2(s, q.w) * RAD2DEG_D);
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

// The product is not renormalised, so rounding can build up over a long chain.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    // For q = (0, 0, 0.7071, 0.7071) and v = (1, 0, 0), t is (0, 1.4142, 0); the sum below is (1,
    // 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace engine
