#pragma once
#include "platform/math/Vector3.h"

/// An axis-aligned box given by its center and its extents (half its size).
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    /// True for points inside or on the surface.
    bool Contains(const Vector3& point) const;
};
