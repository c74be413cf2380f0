#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/RuntimeService.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class Runtime;

/// The colliders of one runtime and the queries against them. Colliders add and remove
/// themselves as they are enabled and disabled, so a query visits exactly the colliders
/// that are enabled on objects active in the hierarchy.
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

    void Add(Collider& collider);
    void Remove(Collider& collider);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    /// A collider with what a query reads of it for every ray: its object (for the layer),
    /// its transform (for the matrix) and the placement its bounding sphere was made for.
    /// Kept side by side so that a query walks one array.
    struct Entry {
        Collider::Placement placement;
        Collider* collider;
        const SceneObject* object;
        const Transform* transform;
    };
    /// Calls `visit(collider)` for each collider in the mask (and a trigger only
    /// when `hitTriggers`) that the ray may reach within `reach()`, read afresh per collider.
    template <class Reach, class Visit>
    void Candidates(const Ray& ray, int layerMask, bool hitTriggers, Reach reach, Visit visit) const;

    // Queries refresh the placements they find stale.
    mutable std::vector<Entry> entries_;
};
