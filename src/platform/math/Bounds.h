#pragma once
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

/// An axis-aligned box: a centre and the half size along each axis.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max);
    /// The smallest box holding every point; a zero box at the origin for none.
    static Bounds Around(const Vector3* points, size_t count);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    /// The box around this box's eight corners after `matrix` (a world box from a local one).
    Bounds Transformed(const Matrix4x4& matrix) const;
};
