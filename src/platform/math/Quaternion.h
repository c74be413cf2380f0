#pragma once
#include <glm/ext/quaternion_float.hpp>

#include "platform/math/Vector3.h"

/// A rotation as a unit quaternion (x, y, z, w), w the scalar part.
///
/// Conventions: left-handed axes (x right, y up, z forward); angles in degrees; a positive
/// angle about an axis turns clockwise when seen from the axis tip toward the origin, so
/// Euler(90, 0, 0) tips forward down and Euler(0, 90, 0) turns forward to the right.
/// Euler angles apply z first, then x, then y: Euler(x, y, z) = yaw(y) * pitch(x) * roll(z).
///
/// Aggregate: Quaternion{} is all zero (not a rotation); use identity() for "no rotation".
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static Quaternion identity();

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees);
    /// The Euler angles (degrees) that rebuild this rotation, each in [0, 360). Pitch is
    /// read in −90 … 90 (so x lands in [0, 90] or [270, 360)). At pitch ±90 yaw and roll turn
    /// about the same axis; the whole turn is then reported as yaw, with roll 0.
    Vector3 eulerAngles() const;

    /// Rotation by `degrees` about `axis` (any length; a zero axis gives identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// The smallest rotation that turns direction `from` into direction `to`. Opposite
    /// directions turn 180 degrees about up (or about right when `from` is vertical).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Rotation whose forward axis points along `forward` and whose up axis is as close to
    /// `up` as possible. A zero `forward` gives identity; an `up` parallel to `forward`
    /// gives the smallest rotation from the forward axis to `forward`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    /// Rotation that maps the engine's right, up and forward axes onto the given
    /// orthonormal, left-handed basis (the columns of a rotation matrix).
    static Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward);

    static Quaternion Inverse(const Quaternion& q);
    /// Unit-length copy; a quaternion too short to have a direction gives identity.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const;
    static float Dot(const Quaternion& a, const Quaternion& b);
    /// The angle in degrees of the rotation that takes a to b, 0 … 180.
    static float Angle(const Quaternion& a, const Quaternion& b);

    /// Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` toward `to` by at most `maxDegreesDelta`, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    glm::quat ToGlm() const { return glm::quat(w, x, y, z); }
    static Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
};

/// Composition: (a * b) * v == a * (b * v), so b is applied first.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
/// Rotates the vector (the quaternion is taken as unit length).
Vector3 operator*(const Quaternion& rotation, const Vector3& v);
/// True when both describe the same rotation up to float noise (|dot| close to 1);
/// q and −q are the same rotation.
bool operator==(const Quaternion& a, const Quaternion& b);
bool operator!=(const Quaternion& a, const Quaternion& b);
