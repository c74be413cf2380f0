#include "platform/core/CoreTypes.h"

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TypeRegistry.h"

void RegisterCoreTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<Component>("Component");
    registry.Add<SceneObject>("SceneObject");
    registry.Add<Transform, Component>("Transform");
    registry.Add<RectTransform, Transform>("RectTransform");
    registry.Add<Vector2>("Vector2");
    registry.Add<Vector3>("Vector3");
    registry.Add<Vector4>("Vector4");
    registry.Add<Color>("Color");
}
