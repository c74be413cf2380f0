/*
 * Works on boxes kept as centre and half size, and goes through the min and max corners to grow or
 * compare them. Around and both Encapsulate overloads rebuild the box with FromMinMax.
 */
#include "platform/math/Bounds.h"

#include <cmath>

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

Bounds Bounds::Around(const Vector3* points, size_t count) {
    if (count == 0) return {};
    // Starts at the first point, since a default box would pull the origin into the result.
    Bounds box{points[0], {}};
    for (size_t i = 1; i < count; ++i) box.Encapsulate(points[i]);
    return box;
}

void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// The amount counts for the full size: 2 adds 1 to each half size, so every face moves out by 1.
void Bounds::Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }

bool Bounds::Contains(const Vector3& point) const {
    // Negative extents (a mirrored scale) describe the same box.
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(point[axis] - center[axis]) > std::abs(extents[axis])) return false;
    return true;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 low = min(), high = max(), otherLow = other.min(), otherHigh = other.max();
    // Boxes that merely touch count as intersecting, because the comparisons include equality.
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    // The new half size is the absolute matrix applied to the old one (Arvo's method).
    Vector3 newCenter = matrix.MultiplyPoint3x4(center);
    Vector3 newExtents{};
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        // A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0), as the absolute value drops
        // the sign of the −1 entry.
        for (int column = 0; column < 3; ++column) sum += std::abs(matrix(row, column)) * extents[column];
        newExtents[row] = sum;
    }
    return {newCenter, newExtents};
}
