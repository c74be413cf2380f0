/*
 * Calculates channel by channel, alpha included, and does not clamp the results. Lerp limits t and
 * leaves the blend to LerpUnclamped, which is built on the operators below. Equality goes through
 * the conversion to Vector4.
 */
#include "platform/math/Color.h"

#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"

Color Color::white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
Color Color::black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
Color Color::clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
Color Color::red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
Color Color::green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
Color Color::blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
Color Color::yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
Color Color::cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
Color Color::magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
Color Color::gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

// The weights add up to 1, so white gives 1 and gray 0.5, while pure green alone gives 0.587.
// Alpha does not count.
float Color::grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    // A t outside 0 … 1 extrapolates: a channel going from 0.2 to 0.6 reaches 0.8 at t = 1.5.
    return from + (to - from) * t;
}

float& Color::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
    }
    // Negative indices end here too, since no case matches them.
    throw std::out_of_range("Color index " + std::to_string(index));
}

// Casting const away lets the other overload do the lookup and the range check. The channel is
// returned by value, so the colour cannot be changed through it.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

Color::operator Vector4() const { return {r, g, b, a}; }

Color operator+(const Color& lhs, const Color& rhs) {
    return {lhs.r + rhs.r, lhs.g + rhs.g, lhs.b + rhs.b, lhs.a + rhs.a};
}

Color operator-(const Color& lhs, const Color& rhs) {
    return {lhs.r - rhs.r, lhs.g - rhs.g, lhs.b - rhs.b, lhs.a - rhs.a};
}

Color operator*(const Color& lhs, const Color& rhs) {
    // Alpha is multiplied as well, so a tint with alpha 0.5 halves the alpha of the result.
    return {lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a};
}

Color operator*(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

Color operator*(float factor, const Color& color) { return color * factor; }

Color operator/(const Color& color, float divisor) {
    return {color.r / divisor, color.g / divisor, color.b / divisor, color.a / divisor};
}

bool operator==(const Color& lhs, const Color& rhs) {
    return static_cast<Vector4>(lhs) == static_cast<Vector4>(rhs);
}

bool operator!=(const Color& lhs, const Color& rhs) { return !(lhs == rhs); }
