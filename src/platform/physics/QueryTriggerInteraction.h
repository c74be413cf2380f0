#pragma once

/// Whether a query reports trigger colliders: as the physics world's setting says, never,
/// or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
