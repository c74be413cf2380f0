/*
 * The four-component counterpart of Vector3, built the same way: free operators do the component
 * work, and lengths, interpolation and the compound assignments are expressed through them. w is
 * treated as an ordinary component throughout, so it takes part in lengths, distances and
 * equality, and no function divides by it. Code that holds homogeneous points has to do its own
 * perspective divide before it measures or converts them.
 */
#include "platform/math/Vector4.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"

namespace {
// Below this length a vector has no usable direction.
constexpr float kMinimumLength = 1e-5f;
// Squared distance under which two vectors compare equal (1e-5 per unit length).
constexpr float kEqualSquaredDistance = 9.99999944e-11f;
}  // namespace

Vector4 Vector4::zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
Vector4 Vector4::one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }
// w counts as well: (1, 1, 1, 1) has the squared length 4 and the length 2.
float Vector4::sqrMagnitude() const { return Dot(*this, *this); }

Vector4 Vector4::normalized() const {
    const float length = magnitude();
    // Dividing by a tiny length would blow up rounding noise, so such a vector becomes zero; a NaN
    // length fails the test and ends there too.
    return length > kMinimumLength ? *this / length : zero();
}

void Vector4::Normalize() { *this = normalized(); }

float Vector4::Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// With t outside 0 to 1 this runs past the end points; Lerp is the variant that limits t first.
Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 toTarget = target - current;
    const float squaredDistance = toTarget.sqrMagnitude();
    // Equal points must return here, or the step below would divide by zero. A negative delta
    // skips the squared comparison, which would ignore its sign, and moves away from the target.
    if (squaredDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // The step is the unit direction times the delta: at distance 5 with a delta of 2, two fifths
    // of the way is covered.
    return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector4 Vector4::Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    // A NaN in one operand yields the other operand's component.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
}

float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
    }
    throw std::out_of_range("Vector4 index " + std::to_string(index));
}

float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

// The whole sum is built before the assignment, so an argument that is the same object, as in v +=
// v, is still read unchanged.
Vector4& Vector4::operator+=(const Vector4& other) { return *this = *this + other; }
Vector4& Vector4::operator-=(const Vector4& other) { return *this = *this - other; }
Vector4& Vector4::operator*=(float factor) { return *this = *this * factor; }
Vector4& Vector4::operator/=(float divisor) { return *this = *this / divisor; }

Vector4::operator Vector2() const { return {x, y}; }
// Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
Vector4::operator Vector3() const { return {x, y, z}; }
// Components are passed on as they are, with no clamping to 0 to 1 at this point.
Vector4::operator Color() const { return {x, y, z, w}; }

Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
Vector4 operator*(const Vector4& v, float factor) {
    return {v.x * factor, v.y * factor, v.z * factor, v.w * factor};
}
Vector4 operator*(float factor, const Vector4& v) { return v * factor; }
Vector4 operator/(const Vector4& v, float divisor) {
    return {v.x / divisor, v.y / divisor, v.z / divisor, v.w / divisor};
}
// The tolerance is absolute: for large coordinates the gap between neighbouring floats exceeds it,
// and only exactly equal values match.
bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < kEqualSquaredDistance; }
bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
