#pragma once
#include "platform/physics/Collider.h"

/// A box in the object's local space: `center` and `size` there, so the box turns, moves
/// and stretches with the object. A zero size on an axis makes a flat box.
class BoxCollider : public Collider {
public:
    Vector3 center{};
    Vector3 size = Vector3::one();

    /// Slab test in the object's local space: rotation and non-uniform scale come from
    /// the transform's matrices; distances stay in world units.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<BoxCollider>& type);

protected:
    Bounds LocalBounds() const override {
        Bounds local;
        local.center = center;
        local.extents = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
        return local;
    }
    bool HasLocalBounds(const Bounds& local) const override {
        return center.x == local.center.x && center.y == local.center.y && center.z == local.center.z &&
               size.x * 0.5f == local.extents.x && size.y * 0.5f == local.extents.y &&
               size.z * 0.5f == local.extents.z;
    }
    std::array<const Vector3*, 2> ShapeFields() const override { return {&center, &size}; }
};
