/*
 * Builds, combines and takes apart 4×4 transforms and projections. Columns are the main working
 * unit: TRS fills them, the products combine them, and rotation(), lossyScale() and GetPosition()
 * read them back. Checked element access goes through operator()(row, column), which maps to the
 * flat array. Inverse and determinant run on a double precision glm copy and narrow to float only
 * at the end.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <glm/ext/matrix_double4x4.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"

namespace {
void CheckIndex(int index, int count, const char* what) {
    if (index < 0 || index >= count) {
        throw std::out_of_range(std::string("Matrix4x4 ") + what + " " + std::to_string(index));
    }
}

// Double precision copy for inverse and determinant: projection matrices mix very large
// and very small entries.
glm::dmat4 Widen(const Matrix4x4& m) {
    glm::dmat4 wide(0.0);
    for (int column = 0; column < 4; ++column) {
        // glm indexes as [column][row], the reverse of the (row, column) order used here; swapping
        // them would give the transpose.
        for (int row = 0; row < 4; ++row) wide[column][row] = m(row, column);
    }
    return wide;
}

Vector3 Column3(const Matrix4x4& m, int column) {
    return {m(0, column), m(1, column), m(2, column)};
}

// Triple product of the first three columns. Its sign is what matters to the callers: negative
// means the matrix mirrors.
float UpperDeterminant(const Matrix4x4& m) {
    return Vector3::Dot(Vector3::Cross(Column3(m, 0), Column3(m, 1)), Column3(m, 2));
}
}  // namespace

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m(0, 0) = m(1, 1) = m(2, 2) = m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::zero() { return {}; }

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 m = identity();
    m.SetColumn(3, {offset.x, offset.y, offset.z, 1.0f});
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 m;
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    m(2, 2) = scale.z;
    m(3, 3) = 1.0f;
    return m;
}

// The columns are the rotated, scaled axes; the last column is the position.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Scaling comes after rotating the unit axis, so each factor stretches along the object's own
    // axis, not the world's.
    const Vector3 right = rotation * Vector3::right() * scale.x;
    const Vector3 up = rotation * Vector3::up() * scale.y;
    const Vector3 forward = rotation * Vector3::forward() * scale.z;
    Matrix4x4 m;
    m.SetColumn(0, {right.x, right.y, right.z, 0.0f});
    m.SetColumn(1, {up.x, up.y, up.z, 0.0f});
    m.SetColumn(2, {forward.x, forward.y, forward.z, 0.0f});
    m.SetColumn(3, {position.x, position.y, position.z, 1.0f});
    return m;
}

// The −1 in the last row makes w = −z, which the later divide uses to shrink distant points. With
// near 1 and far 3, m(2, 2) is −2 and m(2, 3) is −3: z = −1 gives −1 / 1 = −1, and z = −3 gives 3
// / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    const float focal = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad / 2.0f);
    const float depth = nearPlane - farPlane;
    Matrix4x4 m;
    m(0, 0) = focal / aspect;
    m(1, 1) = focal;
    m(2, 2) = (farPlane + nearPlane) / depth;
    m(2, 3) = 2.0f * farPlane * nearPlane / depth;
    m(3, 2) = -1.0f;
    return m;
}

// Maps each range linearly onto −1 … 1 and leaves w at 1. With left 0 and right 200, x is scaled
// by 0.01 and shifted by −1, so 0 lands on −1 and 200 on 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Matrix4x4 m = identity();
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (farPlane - nearPlane);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
    const glm::dmat4 wide = Widen(*this);
    // Only an exactly zero determinant counts as singular; a nearly singular matrix is still
    // inverted and can give very large entries.
    if (glm::determinant(wide) == 0.0) return zero();
    const glm::dmat4 inverted = glm::inverse(wide);
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) result(row, column) = static_cast<float>(inverted[column][row]);
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) result(row, column) = (*this)(column, row);
    }
    return result;
}

float Matrix4x4::determinant() const { return static_cast<float>(glm::determinant(Widen(*this))); }

// Exact comparison of the elements, stricter than the approximate operator==.
bool Matrix4x4::isIdentity() const { return elements == identity().elements; }

Quaternion Matrix4x4::rotation() const {
    // A mirrored basis is not a rotation, so the x axis is flipped before FromAxes sees it.
    // lossyScale() puts the same sign on x, so the two fit back together: Scale(1, −1, 1) reads as
    // a half turn about z with scale (−1, 1, 1).
    const float mirror = UpperDeterminant(*this) < 0.0f ? -1.0f : 1.0f;
    return Quaternion::FromAxes(Column3(*this, 0).normalized() * mirror, Column3(*this, 1).normalized(),
                                Column3(*this, 2).normalized());
}

Vector3 Matrix4x4::lossyScale() const {
    const float mirror = UpperDeterminant(*this) < 0.0f ? -1.0f : 1.0f;
    return {Column3(*this, 0).magnitude() * mirror, Column3(*this, 1).magnitude(), Column3(*this, 2).magnitude()};
}

Vector3 Matrix4x4::GetPosition() const { return Column3(*this, 3); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 clip = *this * Vector4{point.x, point.y, point.z, 1.0f};
    return Vector3{clip.x, clip.y, clip.z} / clip.w;
}

// Agrees with MultiplyPoint only while the last row is (0, 0, 0, 1), as TRS leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& direction) const {
    return Column3(*this, 0) * direction.x + Column3(*this, 1) * direction.y + Column3(*this, 2) * direction.z;
}

Vector4 Matrix4x4::GetColumn(int column) const {
    CheckIndex(column, 4, "column");
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

void Matrix4x4::SetColumn(int column, const Vector4& values) {
    CheckIndex(column, 4, "column");
    for (int row = 0; row < 4; ++row) (*this)(row, column) = values[row];
}

Vector4 Matrix4x4::GetRow(int row) const {
    CheckIndex(row, 4, "row");
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetRow(int row, const Vector4& values) {
    CheckIndex(row, 4, "row");
    for (int column = 0; column < 4; ++column) (*this)(row, column) = values[column];
}

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "index");
    return elements[index];
}

float Matrix4x4::operator[](int index) const {
    CheckIndex(index, 16, "index");
    return elements[index];
}

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, 4, "row");
    CheckIndex(column, 4, "column");
    // Row and column are checked separately because a bad pair can still hit a valid slot: (5, 0)
    // would land on element 5, which is (1, 1).
    return elements[row + 4 * column];
}

float Matrix4x4::operator()(int row, int column) const {
    return const_cast<Matrix4x4&>(*this)(row, column);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 product;
    // Each result column is a applied to the matching column of b, which is why b acts first.
    for (int column = 0; column < 4; ++column) product.SetColumn(column, a * b.GetColumn(column));
    return product;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        if (a.GetColumn(column) != b.GetColumn(column)) return false;
    }
    return true;
}

bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
