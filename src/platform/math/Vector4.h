#pragma once
#include <glm/vec4.hpp>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

struct Color;

/// A 4D vector of floats: homogeneous points, planes (normal, distance), shader parameters.
/// Aggregate: Vector4{} is (0, 0, 0, 0).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static Vector4 zero();
    static Vector4 one();

    float magnitude() const;
    float sqrMagnitude() const;
    /// Unit vector in the same direction; a vector too short to have a direction gives zero.
    Vector4 normalized() const;
    void Normalize();

    static float Dot(const Vector4& a, const Vector4& b);
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Scale(const Vector4& a, const Vector4& b);
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);

    /// 0 is x … 3 is w; any other index throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    Vector4& operator+=(const Vector4& other);
    Vector4& operator-=(const Vector4& other);
    Vector4& operator*=(float factor);
    Vector4& operator/=(float divisor);

    /// Drop the trailing components: (x, y) and (x, y, z).
    operator Vector2() const;
    operator Vector3() const;
    /// (r, g, b, a) = (x, y, z, w).
    operator Color() const;

    glm::vec4 ToGlm() const { return {x, y, z, w}; }
    static Vector4 FromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

Vector4 operator+(const Vector4& a, const Vector4& b);
Vector4 operator-(const Vector4& a, const Vector4& b);
Vector4 operator-(const Vector4& v);
Vector4 operator*(const Vector4& v, float factor);
Vector4 operator*(float factor, const Vector4& v);
Vector4 operator/(const Vector4& v, float divisor);
/// Approximate: equal when the squared distance is below about 1e-10.
bool operator==(const Vector4& a, const Vector4& b);
bool operator!=(const Vector4& a, const Vector4& b);
