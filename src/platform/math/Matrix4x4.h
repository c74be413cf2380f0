#pragma once
#include <array>
#include <glm/mat4x4.hpp>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

/// A 4×4 float matrix for column vectors: M * v, and A * B applies B first.
///
/// Storage is column-major. Element (row, column) sits at single index row + 4 × column,
/// so a transform's translation is at indices 12, 13 and 14 and its last row is 3, 7, 11, 15.
/// Aggregate: Matrix4x4{} is the zero matrix; use identity() for "no transform".
///
/// Transforms (TRS, Translate, Rotate, Scale, LookAt) live in the engine's left-handed world.
/// The projections (Perspective, Ortho) follow the usual GL clip-space convention: a
/// right-handed view space looking down −z, depth mapped to −1 (near) … +1 (far). A
/// world-to-camera matrix for them therefore flips z relative to the camera's transform.
struct Matrix4x4 {
    std::array<float, 16> elements{};

    static Matrix4x4 identity();
    static Matrix4x4 zero();
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// Translation × rotation × scale: scales, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// Projection with a vertical field of view in degrees and aspect = width / height.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// Object-to-world matrix of an object at `from` whose forward axis points at `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    /// The inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    /// Rotation part of a TRS matrix (scale divided out of the columns).
    Quaternion rotation() const;
    /// Lengths of the first three columns; x negative when the matrix mirrors.
    Vector3 lossyScale() const;
    Vector3 GetPosition() const;

    /// Transforms a point, dividing by the resulting w (projections included).
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// Transforms a point with the upper 3×4 part only (no projective divide; faster).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// Transforms a direction: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& direction) const;

    /// Rows and columns 0 … 3; other indices throw std::out_of_range.
    Vector4 GetColumn(int column) const;
    void SetColumn(int column, const Vector4& values);
    Vector4 GetRow(int row) const;
    void SetRow(int row, const Vector4& values);

    /// Element by single index row + 4 × column, 0 … 15; others throw std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;
    float& operator()(int row, int column);
    float operator()(int row, int column) const;

    glm::mat4 ToGlm() const {
        glm::mat4 m(0.0f);
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) m[column][row] = elements[row + 4 * column];
        }
        return m;
    }
    static Matrix4x4 FromGlm(const glm::mat4& m) {
        Matrix4x4 result;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) result.elements[row + 4 * column] = m[column][row];
        }
        return result;
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
/// A Vector3 would silently become (x, y, z, 0): say MultiplyPoint or MultiplyVector instead.
Vector4 operator*(const Matrix4x4& m, const Vector3& v) = delete;
/// Approximate, column by column like Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
bool operator!=(const Matrix4x4& a, const Matrix4x4& b);
