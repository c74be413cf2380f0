#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/TypeRegistry.h"

namespace {
// An affine matrix applied to a point or a direction, without the projective row.
void ToLocalPoint(const Matrix4x4& m, const Vector3& p, float out[3]) {
    const auto& e = m.elements;
    for (int row = 0; row < 3; ++row) out[row] = e[row] * p.x + e[row + 4] * p.y + e[row + 8] * p.z + e[row + 12];
}

void ToLocalVector(const Matrix4x4& m, const Vector3& v, float out[3]) {
    const auto& e = m.elements;
    for (int row = 0; row < 3; ++row) out[row] = e[row] * v.x + e[row + 4] * v.y + e[row + 8] * v.z;
}

/// The world normal of a local face: a row of the world-to-local matrix is the local
/// axis's normal carried back to the world (the inverse transpose of the object's matrix).
Vector3 FaceNormal(const Matrix4x4& worldToLocal, int axis, float sign) {
    const auto& e = worldToLocal.elements;
    return (Vector3{e[axis], e[axis + 4], e[axis + 8]} * sign).normalized();
}
}  // namespace

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!(maxDistance >= 0.0f)) return false;
    const Pose& p = pose();
    if (!p.invertible) return false;

    // The ray in local space: the local direction is not unit length, so the slab
    // parameters stay distances along the world ray.
    float origin[3], direction[3];
    ToLocalPoint(p.worldToLocal, ray.origin, origin);
    ToLocalVector(p.worldToLocal, ray.direction, direction);

    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float tNear = -kInfinity, tFar = kInfinity;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = std::abs(p.placement.local.extents[axis]);
        const float low = p.placement.local.center[axis] - half, high = p.placement.local.center[axis] + half;
        if (std::abs(direction[axis]) < std::numeric_limits<float>::min()) {
            // Parallel to this slab: inside it everywhere or nowhere.
            if (origin[axis] < low || origin[axis] > high) return false;
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float t1 = (low - origin[axis]) * inverse, t2 = (high - origin[axis]) * inverse;
        if (t1 > t2) std::swap(t1, t2);
        // The face entered is the one the ray runs against.
        const float sign = direction[axis] > 0.0f ? -1.0f : 1.0f;
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tFar < 0.0f || tNear > maxDistance) return false;

    hit.collider = const_cast<BoxCollider*>(this);
    if (tNear < 0.0f || nearAxis < 0) {
        hit.distance = 0.0f;
        hit.point = ray.origin;
        hit.normal = -ray.direction;
    } else {
        hit.distance = tNear;
        hit.point = ray.GetPoint(tNear);
        hit.normal = FaceNormal(p.worldToLocal, nearAxis, nearSign);
    }
    return true;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}
