/*
 * Implements two-component float vector arithmetic, measurement and interpolation. The binary
 * operators do the component work, and the compound assignments, interpolation and distance are
 * built on them. Lengths come from sqrMagnitude(), which comparisons use directly to avoid a
 * square root.
 */
#include "platform/math/Vector2.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace {
// Below this length a vector has no usable direction.
constexpr float kMinimumLength = 1e-5f;
// Squared distance under which two vectors compare equal (1e-5 per unit length).
constexpr float kEqualSquaredDistance = 9.99999944e-11f;
}  // namespace

Vector2 Vector2::zero() { return {0.0f, 0.0f}; }
Vector2 Vector2::one() { return {1.0f, 1.0f}; }
Vector2 Vector2::up() { return {0.0f, 1.0f}; }
Vector2 Vector2::down() { return {0.0f, -1.0f}; }
Vector2 Vector2::left() { return {-1.0f, 0.0f}; }
Vector2 Vector2::right() { return {1.0f, 0.0f}; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
float Vector2::sqrMagnitude() const { return x * x + y * y; }

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    // A NaN length also fails this test and gives zero. For (3, 4) the length is 5 and the result
    // (0.6, 0.8).
    return length > kMinimumLength ? *this / length : zero();
}

void Vector2::Normalize() { *this = normalized(); }

float Vector2::Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // Cross and dot both carry the product of the two lengths, which cancels inside atan2, so the
    // inputs need not be unit length: (1, 0) and (0, 2) give atan2(2, 0), 90 degrees. A zero
    // vector gives 0.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float squaredDistance = toTarget.sqrMagnitude();
    // The zero test keeps the division below from being 0 / 0. The sign test matters because
    // squaring would hide a negative delta, which moves away from the target instead of snapping
    // to it. From (0, 0) to (3, 4) with delta 2, 25 exceeds 4, so the step is (1.2, 1.6).
    if (squaredDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector2 Vector2::Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
// fmin and fmax return the other operand when one is NaN, so a NaN component does not spread if
// its partner is a number.
Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
    }
    throw std::out_of_range("Vector2 index " + std::to_string(index));
}

// The cast only reuses the checked lookup; the value is read and never written, so const vectors
// stay unchanged.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2& Vector2::operator+=(const Vector2& other) { return *this = *this + other; }
Vector2& Vector2::operator-=(const Vector2& other) { return *this = *this - other; }
Vector2& Vector2::operator*=(float factor) { return *this = *this * factor; }
Vector2& Vector2::operator/=(float divisor) { return *this = *this / divisor; }

// Defined here because the header only forward-declares Vector3 and Vector4, and returning them
// needs the full types.
Vector2::operator Vector3() const { return {x, y, 0.0f}; }
Vector2::operator Vector4() const { return {x, y, 0.0f, 0.0f}; }

Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
Vector2 operator*(const Vector2& v, float factor) { return {v.x * factor, v.y * factor}; }
Vector2 operator*(float factor, const Vector2& v) { return v * factor; }
Vector2 operator/(const Vector2& v, float divisor) { return {v.x / divisor, v.y / divisor}; }
// Being approximate, this is not transitive: a chain of equal neighbours can have unequal ends.
bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < kEqualSquaredDistance; }
bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
