#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / kPi;
// Dot products above this count as "the same rotation".
constexpr float kSameRotationDot = 1.0f - 1e-6f;
// Cosine of the pitch under which the roll axis has folded onto the yaw axis.
constexpr double kGimbalLockCosine = 1e-5;
// Readings this close below 360 degrees are float noise around 0.
constexpr float kFullTurnSnap = 1e-4f;
// Above this dot product slerp falls back to normalised lerp (sin θ is too small to divide by).
constexpr double kSlerpLinearDot = 0.9995;

// Rotation in double precision, for the conversions that lose accuracy in float.
struct PreciseRotation {
    double x, y, z, w;

    Quaternion ToFloat() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
    }
};

PreciseRotation Widen(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

Quaternion NormalizedFloat(const PreciseRotation& q) {
    const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return PreciseRotation{q.x / length, q.y / length, q.z / length, q.w / length}.ToFloat();
}

Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

float AngleInFullTurn(double radians) {
    double degrees = std::fmod(radians * kRadiansToDegrees, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    const float reading = static_cast<float>(degrees);
    // Also turns −0 into +0, so readings print as "0".
    return reading > 360.0f - kFullTurnSnap || reading == 0.0f ? 0.0f : reading;
}

// Weighted sum a·wa + b·wb, the common core of the interpolations.
PreciseRotation Blend(const Quaternion& a, double wa, const Quaternion& b, double wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// `to`, or its negation when that lies on the shorter arc from `from`.
Quaternion OnShorterArc(const Quaternion& from, const Quaternion& to) {
    return Quaternion::Dot(from, to) < 0.0f ? Negated(to) : to;
}
}  // namespace

Quaternion Quaternion::identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const double halfX = xDegrees * kDegreesToRadians / 2.0;
    const double halfY = yDegrees * kDegreesToRadians / 2.0;
    const double halfZ = zDegrees * kDegreesToRadians / 2.0;
    const double sx = std::sin(halfX), cx = std::cos(halfX);
    const double sy = std::sin(halfY), cy = std::cos(halfY);
    const double sz = std::sin(halfZ), cz = std::cos(halfZ);
    // Expanded product yaw * pitch * roll.
    return PreciseRotation{
        cy * sx * cz + sy * cx * sz,
        sy * cx * cz - cy * sx * sz,
        cy * cx * sz - sy * sx * cz,
        cy * cx * cz + sy * sx * sz,
    }.ToFloat();
}

Quaternion Quaternion::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Reads the angles off the rotation matrix R = Ry · Rx · Rz:
//   R12 = −sin(pitch), (R10, R11) = cos(pitch) · (sin(roll), cos(roll)),
// and once roll is known, R · Rz(−roll) = Ry · Rx gives yaw from its first column.
// Taking yaw after roll keeps the result an exact rebuild even when roll is ill-defined.
Vector3 Quaternion::eulerAngles() const {
    const PreciseRotation q = Widen(*this);
    const double squaredLength = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (squaredLength == 0.0) return Vector3::zero();
    const double s = 2.0 / squaredLength;

    const double r00 = 1.0 - s * (q.y * q.y + q.z * q.z);
    const double r01 = s * (q.x * q.y - q.z * q.w);
    const double r10 = s * (q.x * q.y + q.z * q.w);
    const double r11 = 1.0 - s * (q.x * q.x + q.z * q.z);
    const double r12 = s * (q.y * q.z - q.x * q.w);
    const double r20 = s * (q.x * q.z - q.y * q.w);
    const double r21 = s * (q.y * q.z + q.x * q.w);

    const double cosPitch = std::hypot(r10, r11);
    const double pitch = std::atan2(-r12, cosPitch);
    const double roll = cosPitch > kGimbalLockCosine ? std::atan2(r10, r11) : 0.0;
    const double cosRoll = std::cos(roll), sinRoll = std::sin(roll);
    const double yaw = std::atan2(-(r20 * cosRoll - r21 * sinRoll), r00 * cosRoll - r01 * sinRoll);
    return {AngleInFullTurn(pitch), AngleInFullTurn(yaw), AngleInFullTurn(roll)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unitAxis = axis.normalized();
    if (unitAxis == Vector3::zero()) return identity();
    const double half = degrees * kDegreesToRadians / 2.0;
    const double sinHalf = std::sin(half);
    return PreciseRotation{unitAxis.x * sinHalf, unitAxis.y * sinHalf, unitAxis.z * sinHalf, std::cos(half)}
        .ToFloat();
}

// The half-way construction q = (from × to, |from||to| + from · to), normalised, turns
// by the angle between the two about their common normal.
Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 start = from.normalized();
    const Vector3 end = to.normalized();
    if (start == Vector3::zero() || end == Vector3::zero()) return identity();

    const double cosine = Vector3::Dot(start, end);
    if (cosine < -1.0 + 1e-6) {
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), start);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::ProjectOnPlane(Vector3::right(), start);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const PreciseRotation half{
        static_cast<double>(start.y) * end.z - static_cast<double>(start.z) * end.y,
        static_cast<double>(start.z) * end.x - static_cast<double>(start.x) * end.z,
        static_cast<double>(start.x) * end.y - static_cast<double>(start.y) * end.x,
        1.0 + cosine,
    };
    return NormalizedFloat(half);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 front = forward.normalized();
    if (front == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(up.normalized(), front);
    if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), front);
    const Vector3 unitRight = right.normalized();
    return FromAxes(unitRight, Vector3::Cross(front, unitRight), front);
}

// Matrix to quaternion, dividing by the largest of the four candidate terms for accuracy.
Quaternion Quaternion::FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;

    PreciseRotation q{};
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4.0};
    } else if (m00 > m11 && m00 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        q = {s / 4.0, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        q = {(m01 + m10) / s, s / 4.0, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4.0, (m10 - m01) / s};
    }
    return NormalizedFloat(q);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const double squaredLength = static_cast<double>(Dot(q, q));
    if (squaredLength == 0.0) return q;
    return PreciseRotation{-q.x / squaredLength, -q.y / squaredLength, -q.z / squaredLength, q.w / squaredLength}
        .ToFloat();
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const PreciseRotation wide = Widen(q);
    const double length = std::sqrt(wide.x * wide.x + wide.y * wide.y + wide.z * wide.z + wide.w * wide.w);
    if (length < Mathf::Epsilon) return identity();
    return NormalizedFloat(wide);
}

Quaternion Quaternion::normalized() const { return Normalize(*this); }

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Twice the angle of the relative rotation conj(a)·b, from its vector and scalar parts;
// atan2 stays exact for equal inputs and precise for small angles, unlike acos of the dot.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const PreciseRotation p = Widen(a), q = Widen(b);
    const double scalar = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
    const double vx = p.w * q.x - q.w * p.x - (p.y * q.z - p.z * q.y);
    const double vy = p.w * q.y - q.w * p.y - (p.z * q.x - p.x * q.z);
    const double vz = p.w * q.z - q.w * p.z - (p.x * q.y - p.y * q.x);
    const double vectorLength = std::sqrt(vx * vx + vy * vy + vz * vz);
    return static_cast<float>(2.0 * std::atan2(vectorLength, std::fabs(scalar)) * kRadiansToDegrees);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = OnShorterArc(a, b);
    const double cosine = std::min(1.0, static_cast<double>(Dot(a, end)));
    if (cosine > kSlerpLinearDot) return NormalizedFloat(Blend(a, 1.0 - t, end, t));
    const double angle = std::acos(cosine);
    const double sine = std::sin(angle);
    return Blend(a, std::sin((1.0 - t) * angle) / sine, end, std::sin(t * angle) / sine).ToFloat();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return Normalize(Blend(a, 1.0 - t, OnShorterArc(a, b), t).ToFloat());
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

// v' = v + w·t + u × t with t = 2 (u × v), u the vector part: q v q* without building q*.
Vector3 operator*(const Quaternion& rotation, const Vector3& v) {
    const Vector3 u{rotation.x, rotation.y, rotation.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + rotation.w * t + Vector3::Cross(u, t);
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > kSameRotationDot;
}

bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
