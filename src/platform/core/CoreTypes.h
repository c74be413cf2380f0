#pragma once

/// Registers the engine core's reflected types (Component, SceneObject, Transform,
/// RectTransform). The registry calls it on first use.
void RegisterCoreTypes();
