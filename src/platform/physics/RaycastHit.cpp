/*
 * Reaches the hit object through its collider, so the collider must still be alive.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

SceneObject* RaycastHit::sceneObject() const { return collider ? &collider->sceneObject() : nullptr; }
