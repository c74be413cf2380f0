#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Bounds.h"
#include "platform/physics/RaycastHit.h"

class PhysicsWorld;

/// The base of every collider: a shape on a scene object that ray casts can hit. A
/// collider belongs to the physics world of its runtime while it is enabled and its object
/// is active in the hierarchy; it joins in OnEnable and leaves in OnDisable.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger is reported only by queries that collide with triggers
    /// (QueryTriggerInteraction).
    bool isTrigger = false;

    /// The world-space axis-aligned box around the collider.
    Bounds bounds() const { return pose().worldBounds; }

    /// Tests the ray against this collider's shape alone; the enabled flag, the layer and
    /// the trigger flag are the physics world's concern. A hit no farther than
    /// `maxDistance` fills `hit`. A ray that starts inside the shape hits it at distance
    /// 0, at the ray's origin, with the normal pointing back along the ray.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    static void Reflect(TypeBuilder<Collider>& type);

protected:
    /// What a pose was built from.
    struct Placement {
        /// Zero (never a transform's matrix) until the first build.
        Matrix4x4 localToWorld{};
        /// The transform's version the pose was built at (0: never built).
        uint64_t transformVersion = 0;
        Bounds local;
    };

    /// Where the shape is in the world.
    struct Pose {
        Placement placement;
        /// False for a transform with a zero scale: such a shape cannot be hit.
        bool invertible = false;
        Matrix4x4 worldToLocal{};
        Bounds worldBounds;
    };

    /// The shape's extent as an axis-aligned box in the object's local space.
    virtual Bounds LocalBounds() const = 0;
    /// Whether LocalBounds() would still give `local`; cheaper than building it.
    virtual bool HasLocalBounds(const Bounds& local) const = 0;
    /// The fields that define the shape in the object's space. They are public and may
    /// change at any moment, so the physics world keeps a copy of them and compares it at
    /// every query: a plain read for each collider, where a call would cost more. It asks
    /// for them once, when the collider joins.
    virtual std::array<const Vector3*, 2> ShapeFields() const = 0;
    /// The current pose, rebuilt when the object's matrix or the local bounds differ from
    /// the ones it was built from, so a move between or within frames is never missed.
    const Pose& pose() const { return PoseAt(sceneObject().transform()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Colliders are part of the world while a scene is edited too.
    bool RunInEditMode() const override { return true; }

private:
    friend class PhysicsWorld;

    void LeaveWorld();
    /// Whether `placement` still describes this collider on its object's `transform`.
    bool IsCurrent(const Placement& placement, const Transform& transform) const;
    /// pose() for the collider's own transform, which the world keeps at hand.
    const Pose& PoseAt(const Transform& transform) const;
    void RebuildPose(const Transform& transform) const;

    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    // Apart from the collider, so that the fields a query reads stay close together.
    std::unique_ptr<Pose> pose_;
};

// Inline: every test of a ray against a shape runs these.

inline bool Collider::IsCurrent(const Placement& placement, const Transform& transform) const {
    return transform.version() == placement.transformVersion && HasLocalBounds(placement.local);
}

inline const Collider::Pose& Collider::PoseAt(const Transform& transform) const {
    if (!IsCurrent(pose_->placement, transform)) RebuildPose(transform);
    return *pose_;
}
