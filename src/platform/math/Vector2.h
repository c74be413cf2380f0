#pragma once
#include <glm/vec2.hpp>

struct Vector3;
struct Vector4;

/// A 2D vector of floats (screen points, texture coordinates, touch deltas).
/// Aggregate: Vector2{} is (0, 0) and Vector2{1, 2} sets x and y.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static Vector2 zero();
    static Vector2 one();
    static Vector2 up();
    static Vector2 down();
    static Vector2 left();
    static Vector2 right();

    float magnitude() const;
    float sqrMagnitude() const;
    /// Unit vector in the same direction; a vector too short to have a direction gives zero.
    Vector2 normalized() const;
    void Normalize();

    static float Dot(const Vector2& a, const Vector2& b);
    static float Distance(const Vector2& a, const Vector2& b);
    /// Unsigned angle in degrees, 0 … 180.
    static float Angle(const Vector2& from, const Vector2& to);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 Scale(const Vector2& a, const Vector2& b);
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);

    /// 0 is x, 1 is y; any other index throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    Vector2& operator+=(const Vector2& other);
    Vector2& operator-=(const Vector2& other);
    Vector2& operator*=(float factor);
    Vector2& operator/=(float divisor);

    /// (x, y, 0) and (x, y, 0, 0).
    operator Vector3() const;
    operator Vector4() const;

    glm::vec2 ToGlm() const { return {x, y}; }
    static Vector2 FromGlm(const glm::vec2& v) { return {v.x, v.y}; }
};

Vector2 operator+(const Vector2& a, const Vector2& b);
Vector2 operator-(const Vector2& a, const Vector2& b);
Vector2 operator-(const Vector2& v);
Vector2 operator*(const Vector2& v, float factor);
Vector2 operator*(float factor, const Vector2& v);
Vector2 operator/(const Vector2& v, float divisor);
/// Approximate: equal when the squared distance is below about 1e-10.
bool operator==(const Vector2& a, const Vector2& b);
bool operator!=(const Vector2& a, const Vector2& b);
