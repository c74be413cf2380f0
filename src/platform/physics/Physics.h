#pragma once
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class PhysicsWorld;

/// Ray casts against the colliders of the current runtime's physics world.
///
/// A query sees the enabled colliders of objects active in the hierarchy whose layer is in
/// the mask, and reports the nearest hit (RaycastAll: every hit, nearest first). A
/// collider that contains the ray's origin is hit at distance 0 with the origin as the
/// point. Without a runtime, or with a zero direction or a negative length, nothing is hit.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer except "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Whether queries report trigger colliders unless they say otherwise (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The current runtime's world, created on demand; nullptr without a runtime.
    static PhysicsWorld* world();
};
