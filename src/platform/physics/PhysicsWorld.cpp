#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace {
/// Queries accept any non-zero direction; a ray whose public direction was set by hand
/// is brought back to unit length so that distances are world units.
bool Prepare(Ray& ray) {
    const float length2 = ray.direction.sqrMagnitude();
    if (!(length2 > 0.0f) || !std::isfinite(length2)) return false;
    if (std::abs(length2 - 1.0f) > 1e-6f) ray.direction = ray.direction / std::sqrt(length2);
    return true;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime&) {}

PhysicsWorld::~PhysicsWorld() {
    for (const Entry& entry : entries_) entry.collider->world_ = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    collider.worldIndex_ = entries_.size();
    entries_.push_back({Collider::Placement{}, &collider, &collider.sceneObject(), &collider.sceneObject().transform()});
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) return;
    // Swap with the last entry: removal stays constant time.
    const size_t index = collider.worldIndex_;
    entries_[index] = entries_.back();
    entries_[index].collider->worldIndex_ = index;
    entries_.pop_back();
    collider.world_ = nullptr;
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return queriesHitTriggers;
}

template <class Reach, class Visit>
void PhysicsWorld::Candidates(const Ray& ray, int layerMask, bool hitTriggers, Reach reach, Visit visit) const {
    const LayerMask mask(layerMask);
    for (Entry& entry : entries_) {
        if (!entry.collider->IsCurrent(entry.placement, *entry.transform))
            entry.placement = entry.collider->PoseAt(*entry.transform).placement;
        // Most colliders fail the sphere test; their layers need not be read.
        if (!entry.placement.MayHit(ray, reach()) || !mask.Contains(entry.object->layer)) continue;
        if (!hitTriggers && entry.collider->isTrigger) continue;
        visit(*entry.collider);
    }
}

bool PhysicsWorld::Raycast(const Ray& query, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) const {
    Ray ray = query;
    if (!Prepare(ray) || !(maxDistance >= 0.0f)) return false;
    // Each hit shortens the ray, so farther colliders drop out at the sphere test.
    float nearest = maxDistance;
    bool found = false;
    RaycastHit candidate;
    Candidates(ray, layerMask, HitsTriggers(triggers), [&nearest] { return nearest; }, [&](const Collider& collider) {
        if (collider.Raycast(ray, nearest, candidate) && (!found || candidate.distance < nearest)) {
            hit = candidate;
            nearest = candidate.distance;
            found = true;
        }
    });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& query, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    Ray ray = query;
    if (!Prepare(ray) || !(maxDistance >= 0.0f)) return hits;
    RaycastHit candidate;
    Candidates(ray, layerMask, HitsTriggers(triggers), [maxDistance] { return maxDistance; },
               [&](const Collider& collider) {
                   if (collider.Raycast(ray, maxDistance, candidate)) hits.push_back(candidate);
               });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}
