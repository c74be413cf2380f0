/*
 * Enters the physics types in the global registry, with Collider added before BoxCollider, which
 * names it as its base.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"

void RegisterPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<Collider, Component>("Collider");
    registry.Add<BoxCollider, Collider>("BoxCollider");
    registry.Add<LayerMask>("LayerMask");
}
