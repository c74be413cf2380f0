/*
 * Prints a vector through a fixed buffer; snprintf cuts a longer text at 95 characters and still
 * terminates it.
 */
#include "camera/VectorText.h"

#include <cmath>
#include <cstdio>

namespace {
// For −0.04 the product rounds to −0, which equals 0, so plain 0 is returned; −0.06 rounds to −1
// and passes unchanged.
float WithoutNegativeZero(float value) {
    // Values in (−0.05, 0] would print as "-0.0".
    return std::round(value * 10.0f) == 0.0f ? 0.0f : value;
}
}  // namespace

std::string VectorText::Format(const Vector3& vector) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", WithoutNegativeZero(vector.x),
                  WithoutNegativeZero(vector.y), WithoutNegativeZero(vector.z));
    return text;
}
