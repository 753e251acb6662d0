// Column-major 4x4 matrix for transforms and projections, laid out as OpenGL expects.
#pragma once

#include <cassert>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

/// Element (row, col) lives at m[col * 4 + row]; vectors are columns (M * v). Default is the identity.
/// A plain value type; pure and thread-safe.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        Matrix4x4 r;
        for (float& e : r.m)
            e = 0.0f;
        return r;
    }
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    /// Translate(pos) * Rotate(rot) * Scale(scale): scale first, then rotate, then move.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    /// Left-handed view space (camera looking along +z) to GL clip space: the box maps to [-1, 1] on
    /// every axis, z = near to -1 and z = far to +1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Left-handed view space to GL clip space; depth -1 at zNear and +1 at zFar (both > 0).
    /// fovYDegrees is the full vertical field of view, aspect is width / height.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    /// True when every element differs by at most eps.
    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    /// The 16 floats column by column, for glUniformMatrix4fv with transpose = GL_FALSE.
    const float* Data() const { return m; }
    float* Data() { return m; }

    /// Column i in [0, 3]; column 3 holds the translation of an affine matrix.
    Vector4 GetColumn(int i) const;
    void SetColumn(int i, const Vector4& v);
    /// Row i in [0, 3].
    Vector4 GetRow(int i) const;
    void SetRow(int i, const Vector4& v);

    /// General inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    /// Full transform of the point (p, 1) with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform of a point: the bottom row is ignored (faster, for TRS matrices).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Transform of a direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    /// The translation column.
    Vector3 GetPosition() const;
    /// The rotation of a TRS matrix without skew (a mirroring shows up as a negative LossyScale().x).
    Quaternion Rotation() const;
    /// Scale of a TRS matrix without skew, such that TRS(GetPosition(), Rotation(), LossyScale()) == *this.
    Vector3 LossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
/// Exact comparison; use Matrix4x4::Approximately for computed values.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
