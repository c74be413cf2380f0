#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/RuntimeService.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoundingVolumeTree.h"
#include "platform/physics/Collider.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class Runtime;

/// The colliders of one runtime and the queries against them. Colliders add and remove
/// themselves as they are enabled and disabled, so a query sees exactly the colliders
/// that are enabled on objects active in the hierarchy. A bounding-volume tree over their
/// world boxes leads each ray to the few colliders it may meet.
class PhysicsWorld : public RuntimeService {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    /// Whether queries with QueryTriggerInteraction::UseGlobal report trigger colliders.
    bool queriesHitTriggers = true;

    /// The nearest hit within `maxDistance` among the colliders whose object's layer is
    /// in `layerMask`. A collider that contains the ray's origin is hit at distance 0.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Every such hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    size_t colliderCount() const { return entries_.size(); }

private:
    friend class Collider;
    using Box = BoundingVolumeTree::Box;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    /// A collider with what a query reads of it: its transform and shape fields, to notice
    /// a move or an edit since its box was taken, and its object, for the layer.
    struct Entry {
        const Transform* transform;
        /// The transform's version the box was taken at (0: never).
        uint64_t transformVersion;
        std::array<const Vector3*, 2> shape;
        /// The shape fields' values the box was taken for.
        std::array<Vector3, 2> shapeTaken;
        Collider* collider;
        const SceneObject* object;
        /// The collider's item in the tree.
        uint32_t item;
    };

    /// Brings every collider's box and the tree up to date with the colliders as they are
    /// now, so that a move or an edit made just before a query is seen by it.
    void Refresh() const;
    /// The collider's box from its current pose, and the entry's record of what it was built from.
    void TakeBox(size_t index) const;
    /// Builds the tree afresh, with the items numbered as the entries.
    void Rebuild() const;
    /// Whether the collider at `index` is in the mask, and a trigger only when `hitTriggers`.
    bool Admits(size_t index, int layerMask, bool hitTriggers) const;

    // Queries refresh what they find stale, hence mutable. A removed collider leaves its
    // item in the tree with an empty box, for the next collider that joins: switching a
    // collider off and on again costs a refit, not a rebuild.
    mutable std::vector<Entry> entries_;
    mutable std::vector<Box> boxes_;        // by item
    mutable std::vector<uint32_t> entryOf_;  // by item; kNoEntry for a free one
    mutable std::vector<uint32_t> freeItems_;
    mutable BoundingVolumeTree tree_;
    mutable bool rebuild_ = true;
    mutable bool refit_ = false;
    /// Boxes moved since the tree was built; past one per collider, a rebuild is cheaper
    /// than the queries through a loosened tree.
    mutable size_t movedSinceBuild_ = 0;
};
