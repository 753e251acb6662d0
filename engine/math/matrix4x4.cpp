// Matrix4x4 construction, products and decomposition; the general inverse goes through glm in double.
#include "engine/math/matrix4x4.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/math/mathf.h"

namespace engine {

// Builds transform and projection matrices, multiplies them and takes them apart again. A new
// Matrix4x4 is the identity, so most builders write just the entries that differ, while
// Perspective and the matrix product start from Zero. Inverse and Determinant copy the elements
// into a glm double matrix, which is indexed column first, hence the swapped indices. Rotation and
// LossyScale are a pair: both must treat a mirrored basis the same way for TRS to rebuild the
// matrix.
Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The entries below form a pure rotation only for a unit quaternion. A quarter turn about z
    // has zz = wz = 0.5, so column 0 becomes (0, 1, 0).
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.SetColumn(0, {1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f});
    r.SetColumn(1, {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f});
    r.SetColumn(2, {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f});
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    // Scaling the rotation's columns equals Rotate(rot) * Scale(scale) without a full matrix
    // product. The translation goes in afterwards, so it is not scaled.
    Matrix4x4 r = Rotate(rot);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            r(row, col) *= scale[col];
    }
    r.SetColumn(3, Vector4(pos, 1.0f));
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    // With left 0 and right 800 the factor is 0.0025 and the offset below is -1, so x = 0 lands on
    // -1 and x = 800 on +1. Each pair of bounds must differ, as their difference is the divisor.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Half the field of view sets the focal factor: 90 degrees gives f = 1, and a narrower view
    // gives a larger f.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::DEG2RAD * 0.5f);
    Matrix4x4 r = Zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // The camera looks along +z, so clip w is +z and depth grows with z.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    // Chosen so that depth is right after the divide by w = z. With near 1 and far 3 the terms are
    // 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    return r;
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int i = 0; i < 16; ++i) {
        // The negated test makes a NaN difference count as a mismatch.
        if (!(Mathf::Abs(a.m[i] - b.m[i]) <= eps)) return false;
    }
    return true;
}

Vector4 Matrix4x4::GetColumn(int i) const {
    return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
}

void Matrix4x4::SetColumn(int i, const Vector4& v) {
    for (int row = 0; row < 4; ++row)
        (*this)(row, i) = v[row];
}

Vector4 Matrix4x4::GetRow(int i) const {
    return {m[i], m[4 + i], m[8 + i], m[12 + i]};
}

void Matrix4x4::SetRow(int i, const Vector4& v) {
    for (int col = 0; col < 4; ++col)
        (*this)(i, col) = v[col];
}

Matrix4x4 Matrix4x4::Inverse() const {
    glm::dmat4 g;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row)
            g[col][row] = (*this)(row, col);
    }
    const double det = glm::determinant(g);
    // Only an exactly zero or non-finite determinant is turned away; a nearly singular matrix is
    // still inverted and can yield very large elements. Callers can detect the failure by
    // comparing with Zero().
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    const glm::dmat4 inv = glm::inverse(g);
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row)
            r(row, col) = static_cast<float>(inv[col][row]);
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        r.SetRow(i, GetColumn(i));
    return r;
}

float Matrix4x4::Determinant() const {
    glm::dmat4 g;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row)
            g[col][row] = (*this)(row, col);
    }
    return static_cast<float>(glm::determinant(g));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // Under a Perspective matrix r.w is the point's view-space z, so the divide makes distant
    // points draw together.
    return r.Xyz() / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return MultiplyVector(p) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Vector3 Matrix4x4::GetPosition() const {
    return {m[12], m[13], m[14]};
}

Vector3 Matrix4x4::LossyScale() const {
    const Vector3 scale{GetColumn(0).Xyz().Magnitude(), GetColumn(1).Xyz().Magnitude(),
                        GetColumn(2).Xyz().Magnitude()};
    // A mirrored basis cannot be a rotation; carry the reflection in x.
    const float det3 =
        Vector3::Dot(Vector3::Cross(GetColumn(0).Xyz(), GetColumn(1).Xyz()), GetColumn(2).Xyz());
    // The sign of one axis cannot be recovered, only whether the basis is mirrored. TRS with
    // identity rotation and scale (1, -2, 1) reads back as (-1, 2, 1) with a half turn about z,
    // which rebuilds the same matrix; two negative scales read back as positive.
    return det3 < 0.0f ? Vector3{-scale.x, scale.y, scale.z} : scale;
}

// Leaving out the x column matters: LossyScale puts any reflection there, so y and z can be used
// as they stand.
Quaternion Matrix4x4::Rotation() const {
    // The z and y columns alone fix the rotation; their lengths are the scale.
    return Quaternion::LookRotation(GetColumn(2).Xyz(), GetColumn(1).Xyz());
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::Zero();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {Vector4::Dot(a.GetRow(0), v), Vector4::Dot(a.GetRow(1), v), Vector4::Dot(a.GetRow(2), v),
            Vector4::Dot(a.GetRow(3), v)};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // Float comparison makes -0 equal to +0, and a matrix holding a NaN unequal even to
        // itself.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

}  // namespace engine
