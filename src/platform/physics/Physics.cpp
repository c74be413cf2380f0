/*
 * Forwards static ray cast calls to the physics world of the current runtime. Overloads that take
 * an origin and a direction build a Ray and pass it to the Ray overloads, which look the world up
 * again on each call, so nothing is cached when the current runtime changes. Queries only look for
 * a world, while changing the trigger setting may create one.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Queries do not create the world: without one there is no collider to hit.
const PhysicsWorld* ExistingWorld() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<PhysicsWorld>() : nullptr;
}
}  // namespace

PhysicsWorld* Physics::world() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    const PhysicsWorld* physics = ExistingWorld();
    // Without a world the result is false and `hit` keeps whatever the caller had in it.
    return physics && physics->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

// Runs the same nearest-hit search and drops the result, so it costs no less than asking for the
// hit.
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    const PhysicsWorld* physics = ExistingWorld();
    return physics ? physics->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

// With no world the answer is true, the value a new world starts with, so creating one does not
// change it.
bool Physics::queriesHitTriggers() {
    const PhysicsWorld* physics = ExistingWorld();
    return !physics || physics->queriesHitTriggers;
}

// Goes through world() so that the setting can be stored before a collider or query needs it.
// Without a runtime the call does nothing.
void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* physics = world()) physics->queriesHitTriggers = hit;
}
