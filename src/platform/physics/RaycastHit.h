#pragma once
#include "platform/math/Vector3.h"

class Collider;
class SceneObject;
class Transform;

/// What a ray cast found: the collider, where and at what distance the ray met it, and
/// the surface normal there. A hit is a snapshot; its collider pointer is valid while the
/// collider lives.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;

    /// The transform of the hit collider's object; nullptr for an empty hit.
    Transform* transform() const;
    /// The hit collider's scene object; nullptr for an empty hit.
    SceneObject* sceneObject() const;
};
