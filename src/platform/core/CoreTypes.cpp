/*
 * Fills the global type registry with the core classes and the math value types. Transform and
 * RectTransform name their base type and are added after it. The value types get their fields by
 * pairing a list of names with member pointers.
 */
#include "platform/core/CoreTypes.h"

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"

namespace {
/// The math types live below the core, so their field lists are written here.
template <class T, class... Members>
void AddValueType(const char* name, std::initializer_list<const char*> names, Members... members) {
    TypeInfo& info = TypeRegistry::Global().Add<T>(name);
    // Fields that are already there mean an earlier call filled this type; adding them again would
    // list each one twice.
    if (!info.OwnFields().empty()) return;
    TypeBuilder<T> builder(info);
    auto nameIt = names.begin();
    (builder.field(*nameIt++, members), ...);
}
}  // namespace

void RegisterCoreTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<Component>("Component");
    registry.Add<SceneObject>("SceneObject");
    registry.Add<Transform, Component>("Transform");
    registry.Add<RectTransform, Transform>("RectTransform");
    AddValueType<Vector2>("Vector2", {"x", "y"}, &Vector2::x, &Vector2::y);
    AddValueType<Vector3>("Vector3", {"x", "y", "z"}, &Vector3::x, &Vector3::y, &Vector3::z);
    AddValueType<Vector4>("Vector4", {"x", "y", "z", "w"}, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w);
    AddValueType<Quaternion>("Quaternion", {"x", "y", "z", "w"}, &Quaternion::x, &Quaternion::y, &Quaternion::z,
                             &Quaternion::w);
    AddValueType<Color>("Color", {"r", "g", "b", "a"}, &Color::r, &Color::g, &Color::b, &Color::a);
}
