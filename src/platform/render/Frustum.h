#pragma once
#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"
#include "platform/math/Bounds.h"

/// The six planes of a view volume, taken from a world-to-clip matrix (projection ×
/// world-to-camera). Each plane (a, b, c, d) keeps the points with a·x + b·y + c·z + d ≥ 0,
/// so any projection works: an oblique near plane culls what lies behind it.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& worldToClip);

    bool Contains(const Vector3& point) const;
    /// False only when the box lies wholly outside one of the planes.
    bool Intersects(const Bounds& box) const;
    const std::array<Vector4, 6>& planes() const { return planes_; }

private:
    std::array<Vector4, 6> planes_;  // left, right, bottom, top, near, far
};
