#include "platform/render/Frustum.h"

namespace {
float Distance(const Vector4& plane, const Vector3& point) {
    return plane.x * point.x + plane.y * point.y + plane.z * point.z + plane.w;
}
}  // namespace

Frustum::Frustum(const Matrix4x4& worldToClip) {
    // Clip space keeps −w ≤ x, y, z ≤ w: each bound is row 3 plus or minus another row.
    const Vector4 w = worldToClip.GetRow(3);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4 row = worldToClip.GetRow(axis);
        planes_[axis * 2] = w + row;
        planes_[axis * 2 + 1] = w - row;
    }
}

bool Frustum::Contains(const Vector3& point) const {
    for (const Vector4& plane : planes_)
        if (Distance(plane, point) < 0.0f) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& plane : planes_) {
        // The corner furthest along the plane's normal decides.
        Vector3 corner{box.center.x + (plane.x >= 0 ? box.extents.x : -box.extents.x),
                       box.center.y + (plane.y >= 0 ? box.extents.y : -box.extents.y),
                       box.center.z + (plane.z >= 0 ? box.extents.z : -box.extents.z)};
        if (Distance(plane, corner) < 0.0f) return false;
    }
    return true;
}
