/*
 * Float vector arithmetic in which the free operators at the end do the component work and the
 * rest builds on them. Lengths run through sqrMagnitude, and the functions that only compare
 * lengths stay with the square to save a root. Directions come from normalized, which turns a
 * vector too short to have one into zero instead of dividing by almost nothing, so callers may get
 * a zero vector where they expect a unit one. Nothing here keeps state; the compound operators,
 * Normalize and the non-const index are the ways to change a vector in place.
 */
#include "platform/math/Vector3.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace {
// Below this length a vector has no usable direction.
constexpr float kMinimumLength = 1e-5f;
// Squared distance under which two vectors compare equal (1e-5 per unit length).
constexpr float kEqualSquaredDistance = 9.99999944e-11f;
}  // namespace

Vector3 Vector3::zero() { return {0.0f, 0.0f, 0.0f}; }
Vector3 Vector3::one() { return {1.0f, 1.0f, 1.0f}; }
Vector3 Vector3::forward() { return {0.0f, 0.0f, 1.0f}; }
Vector3 Vector3::back() { return {0.0f, 0.0f, -1.0f}; }
Vector3 Vector3::up() { return {0.0f, 1.0f, 0.0f}; }
Vector3 Vector3::down() { return {0.0f, -1.0f, 0.0f}; }
Vector3 Vector3::right() { return {1.0f, 0.0f, 0.0f}; }
Vector3 Vector3::left() { return {-1.0f, 0.0f, 0.0f}; }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
float Vector3::sqrMagnitude() const { return x * x + y * y + z * z; }

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    // The comparison is also false for a NaN length, so such a vector becomes zero too.
    return length > kMinimumLength ? *this / length : zero();
}

void Vector3::Normalize() { *this = normalized(); }

float Vector3::Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

// atan2 of |cross| and dot keeps small angles precise where acos of the cosine would not.
float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Both arguments carry the factor |from| * |to|, which cancels, so the inputs need not be unit
    // length: (2, 0, 0) and (0, 3, 0) give atan2(6, 0), 90 degrees. The first argument is a length
    // and never negative, which keeps the result from dropping below 0.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // Only the side of the axis matters, not its length. From right to up the cross product is (0,
    // 0, 1), so the axis forward gives 90 and back gives -90. A zero dot product, as for opposite
    // vectors, keeps the positive angle.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// A t outside 0 to 1 extrapolates: from 0 to 2 with t = 1.5 a component becomes 3. At t = 1
// rounding may leave the result slightly off b.
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float squaredDistance = toTarget.sqrMagnitude();
    // The zero test prevents 0 / 0 below. The sign test is needed because squaring loses the sign:
    // a negative delta must not count as reaching the target, it moves away from it.
    if (squaredDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector3 Vector3::Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float squaredLength = onNormal.sqrMagnitude();
    if (squaredLength < Mathf::Epsilon) return zero();
    // Dividing by the squared length makes up for an onNormal that is not unit length: (2, 3, 0)
    // on (2, 0, 0) gives 4 / 4 = 1 times onNormal, so (2, 0, 0).
    return onNormal * (Dot(v, onNormal) / squaredLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A planeNormal too short for Project leaves v unchanged, since the part taken away is then
    // zero.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Takes away the part along the normal twice: (1, -1, 0) at the normal (0, 1, 0) has the dot
    // product -1 and becomes (1, 1, 0). A normal of another length would scale that part by its
    // square.
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    // fmin passes over a NaN when the other operand is a number; std::min would depend on the
    // argument order.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
    }
    throw std::out_of_range("Vector3 index " + std::to_string(index));
}

// The cast only reuses the switch above, which picks a component without writing; returning by
// value keeps the const object out of reach.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3& Vector3::operator+=(const Vector3& other) { return *this = *this + other; }
Vector3& Vector3::operator-=(const Vector3& other) { return *this = *this - other; }
Vector3& Vector3::operator*=(float factor) { return *this = *this * factor; }
Vector3& Vector3::operator/=(float divisor) { return *this = *this / divisor; }

Vector3::operator Vector2() const { return {x, y}; }
Vector3::operator Vector4() const { return {x, y, z, 0.0f}; }

Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
Vector3 operator*(const Vector3& v, float factor) { return {v.x * factor, v.y * factor, v.z * factor}; }
Vector3 operator*(float factor, const Vector3& v) { return v * factor; }
Vector3 operator/(const Vector3& v, float divisor) { return {v.x / divisor, v.y / divisor, v.z / divisor}; }
// Not transitive: a may equal b and b equal c while a and c are too far apart, so this does not
// suit hashing or sorting. A NaN component makes a vector unequal even to itself.
bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < kEqualSquaredDistance; }
bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
