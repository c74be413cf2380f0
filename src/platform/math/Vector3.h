#pragma once
#include <glm/vec3.hpp>

#include "platform/math/Vector2.h"

struct Vector4;

/// A 3D vector of floats. The engine's axes are left-handed: x right, y up, z forward.
/// Aggregate: Vector3{} is (0, 0, 0) and Vector3{1, 2, 3} sets x, y and z.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static Vector3 zero();
    static Vector3 one();
    static Vector3 forward();  ///< (0, 0, 1)
    static Vector3 back();     ///< (0, 0, -1)
    static Vector3 up();       ///< (0, 1, 0)
    static Vector3 down();     ///< (0, -1, 0)
    static Vector3 right();    ///< (1, 0, 0)
    static Vector3 left();     ///< (-1, 0, 0)

    float magnitude() const;
    float sqrMagnitude() const;
    /// Unit vector in the same direction; a vector too short to have a direction gives zero.
    Vector3 normalized() const;
    void Normalize();

    static float Dot(const Vector3& a, const Vector3& b);
    /// The ordinary cross product; with the engine's axes Cross(right, up) = forward.
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    /// Unsigned angle in degrees, 0 … 180; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle from `from` to `to` in degrees, negative when the turn is clockwise about `axis`
    /// seen from its tip (the same sense as a rotation by a negative angle about `axis`).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// Moves `current` toward `target` by at most `maxDistanceDelta`, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Component-wise product.
    static Vector3 Scale(const Vector3& a, const Vector3& b);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// Mirrors `direction` at the plane with the unit normal `normal`.
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);

    /// 0 is x, 1 is y, 2 is z; any other index throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    Vector3& operator+=(const Vector3& other);
    Vector3& operator-=(const Vector3& other);
    Vector3& operator*=(float factor);
    Vector3& operator/=(float divisor);

    /// (x, y) and (x, y, z, 0).
    operator Vector2() const;
    operator Vector4() const;

    glm::vec3 ToGlm() const { return {x, y, z}; }
    static Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& v);
Vector3 operator*(const Vector3& v, float factor);
Vector3 operator*(float factor, const Vector3& v);
Vector3 operator/(const Vector3& v, float divisor);
/// Approximate: equal when the squared distance is below about 1e-10.
bool operator==(const Vector3& a, const Vector3& b);
bool operator!=(const Vector3& a, const Vector3& b);
