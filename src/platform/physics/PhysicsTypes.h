#pragma once

/// Registers the physics types (Collider, BoxCollider, LayerMask) with the type registry.
void RegisterPhysicsTypes();
