#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

/// A world box a little larger than `bounds`, so that rounding in the pose or in the ray's
/// box test never drops a collider the exact test would hit; a box no ray reaches for a
/// shape that cannot be hit (a zero scale, or a pose that is not finite).
BoundingVolumeTree::Box Padded(const Bounds& bounds, bool hittable) {
    if (!hittable) return BoundingVolumeTree::Box::Empty();
    float size = 0.0f;
    for (int axis = 0; axis < 3; ++axis) size = std::max(size, std::abs(bounds.center[axis]) + bounds.extents[axis]);
    const float pad = 1e-4f * size + 1e-6f;
    BoundingVolumeTree::Box box;
    bool finite = true;
    for (int axis = 0; axis < 3; ++axis) {
        box.min[axis] = bounds.center[axis] - bounds.extents[axis] - pad;
        box.max[axis] = bounds.center[axis] + bounds.extents[axis] + pad;
        finite = finite && std::isfinite(box.min[axis]) && std::isfinite(box.max[axis]);
    }
    // A pose that is not finite everywhere is never hit by the exact test either.
    return finite ? box : BoundingVolumeTree::Box::Empty();
}

/// Exact equality that a NaN also meets, so that it does not count as an edit every time.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kNoEntry = kNone;
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime&) {}

PhysicsWorld::~PhysicsWorld() {
    for (const Entry& entry : entries_) entry.collider->world_ = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    collider.worldIndex_ = entries_.size();
    uint32_t item;
    if (freeItems_.empty()) {
        item = static_cast<uint32_t>(boxes_.size());
        boxes_.push_back(Box::Empty());
        entryOf_.push_back(kNoEntry);
        rebuild_ = true;  // the tree has no place for it
    } else {
        item = freeItems_.back();
        freeItems_.pop_back();
    }
    entryOf_[item] = static_cast<uint32_t>(entries_.size());
    // Version 0 makes the next query take its box.
    entries_.push_back({&collider.sceneObject().transform(), 0, collider.ShapeFields(), {}, &collider,
                        &collider.sceneObject(), item});
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) return;
    // Swap with the last entry: removal stays constant time.
    const size_t index = collider.worldIndex_;
    const uint32_t item = entries_[index].item;
    boxes_[item] = Box::Empty();
    if (!rebuild_) tree_.SetBox(item, boxes_[item]);
    entryOf_[item] = kNoEntry;
    freeItems_.push_back(item);
    refit_ = true;
    ++movedSinceBuild_;
    entries_[index] = entries_.back();
    entries_[index].collider->worldIndex_ = index;
    entryOf_[entries_[index].item] = static_cast<uint32_t>(index);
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

void PhysicsWorld::TakeBox(size_t index) const {
    Entry& entry = entries_[index];
    const Collider::Pose& pose = entry.collider->PoseAt(*entry.transform);
    entry.transformVersion = pose.placement.transformVersion;
    entry.shapeTaken = {*entry.shape[0], *entry.shape[1]};
    boxes_[entry.item] = Padded(pose.worldBounds, pose.invertible);
    if (!rebuild_) tree_.SetBox(entry.item, boxes_[entry.item]);
}

void PhysicsWorld::Rebuild() const {
    std::vector<Box> boxes(entries_.size());
    entryOf_.resize(entries_.size());
    for (size_t index = 0; index < entries_.size(); ++index) {
        boxes[index] = boxes_[entries_[index].item];
        entries_[index].item = static_cast<uint32_t>(index);
        entryOf_[index] = static_cast<uint32_t>(index);
    }
    boxes_ = std::move(boxes);
    freeItems_.clear();
    tree_.Build(boxes_);
    rebuild_ = refit_ = false;
    movedSinceBuild_ = 0;
}

void PhysicsWorld::Refresh() const {
    // Every query checks every collider: a transform or a shape may have changed since the
    // last one, also within a frame. The check reads a version and two vectors.
    size_t moved = 0;
    constexpr size_t kAhead = 8;  // colliders whose shape fields are fetched ahead of their turn
    for (size_t index = 0; index < entries_.size(); ++index) {
        if (index + kAhead < entries_.size()) __builtin_prefetch(entries_[index + kAhead].shape[0]);
        const Entry& entry = entries_[index];
        if (entry.transform->version() == entry.transformVersion && SameBits(*entry.shape[0], entry.shapeTaken[0]) &&
            SameBits(*entry.shape[1], entry.shapeTaken[1]))
            continue;
        TakeBox(index);
        ++moved;
    }
    movedSinceBuild_ += moved;
    if (rebuild_ || movedSinceBuild_ > entries_.size() || freeItems_.size() > entries_.size()) {
        Rebuild();
    } else if (moved > 0 || refit_) {
        tree_.Refit();
        refit_ = false;
    }
}

bool PhysicsWorld::Admits(size_t index, int layerMask, bool hitTriggers) const {
    const Entry& entry = entries_[index];
    return LayerMask(layerMask).Contains(entry.object->layer) && (hitTriggers || !entry.collider->isTrigger);
}

bool PhysicsWorld::Raycast(const Ray& query, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) const {
    Ray ray = query;
    if (!Prepare(ray) || !(maxDistance >= 0.0f)) return false;
    Refresh();
    const bool hitTriggers = HitsTriggers(triggers);
    // Each hit shortens the ray, so farther parts of the tree drop out. Of equally near
    // hits the collider that came first in the world wins, whatever order the tree gives.
    float nearest = maxDistance;
    uint32_t best = kNone;
    RaycastHit candidate;
    tree_.Traverse(BoundingVolumeTree::Probe(ray), [&nearest] { return nearest; }, [&](uint32_t item, const Box&) {
        const uint32_t index = entryOf_[item];
        if (index == kNoEntry || !Admits(index, layerMask, hitTriggers) ||
            !entries_[index].collider->Raycast(ray, nearest, candidate))
            return;
        if (best == kNone || candidate.distance < nearest || (candidate.distance == nearest && index < best)) {
            hit = candidate;
            nearest = candidate.distance;
            best = index;
        }
    });
    return best != kNone;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& query, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    Ray ray = query;
    if (!Prepare(ray) || !(maxDistance >= 0.0f)) return hits;
    Refresh();
    const bool hitTriggers = HitsTriggers(triggers);
    struct Found {
        RaycastHit hit;
        uint32_t index;
    };
    std::vector<Found> found;
    RaycastHit candidate;
    tree_.Traverse(BoundingVolumeTree::Probe(ray), [maxDistance] { return maxDistance; },
                   [&](uint32_t item, const Box&) {
                       const uint32_t index = entryOf_[item];
                       if (index != kNoEntry && Admits(index, layerMask, hitTriggers) &&
                           entries_[index].collider->Raycast(ray, maxDistance, candidate))
                           found.push_back({candidate, index});
                   });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.index < b.index;
    });
    hits.reserve(found.size());
    for (const Found& each : found) hits.push_back(each.hit);
    return hits;
}
