#pragma once
#include <glm/vec4.hpp>

#include "platform/math/Vector4.h"

/// A linear RGBA colour of floats, nominally 0 … 1 per channel (values outside are kept).
/// Aggregate: Color{} is (0, 0, 0, 0), fully transparent black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static Color white();
    static Color black();
    static Color clear();  ///< (0, 0, 0, 0)
    static Color red();
    static Color green();
    static Color blue();
    static Color yellow();  ///< (1, 0.92, 0.016, 1)
    static Color cyan();
    static Color magenta();
    static Color gray();  ///< (0.5, 0.5, 0.5, 1)

    /// Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    float grayscale() const;

    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    /// 0 is r … 3 is a; any other index throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    /// (x, y, z, w) = (r, g, b, a).
    operator Vector4() const;

    glm::vec4 ToGlm() const { return {r, g, b, a}; }
    static Color FromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

Color operator+(const Color& lhs, const Color& rhs);
Color operator-(const Color& lhs, const Color& rhs);
/// Component-wise product (tinting).
Color operator*(const Color& lhs, const Color& rhs);
Color operator*(const Color& color, float factor);
Color operator*(float factor, const Color& color);
Color operator/(const Color& color, float divisor);
/// Approximate, like the vectors: squared channel distance below about 1e-10.
bool operator==(const Color& lhs, const Color& rhs);
bool operator!=(const Color& lhs, const Color& rhs);
