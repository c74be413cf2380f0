#pragma once
#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "platform/core/ValueKind.h"

class LoadContext;
class Object;
class TypeInfo;

/// One reflected field of a component or record type. Values cross the boundary as
/// std::any holding a copy of the member's value.
struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::Other;
    std::type_index valueType = typeid(void);
    bool isPublic = true;
    bool isStatic = false;
    std::function<std::any(const void* instance)> get;
    std::function<void(void* instance, const std::any& value)> set;
    /// Decodes a scene-file value into the member; problems go to the context.
    std::function<void(void* instance, const nlohmann::ordered_json& value, LoadContext& context,
                       const std::string& pointer)>
        load;

    /// The type that declares the field.
    const TypeInfo* owner = nullptr;

    /// The reflected type of the value (for compound values), or nullptr.
    const TypeInfo* ValueTypeInfo() const;
    /// Reads or writes the field of an object (a component) through its declaring type.
    std::any GetFrom(Object& object) const;
    void SetOn(Object& object, const std::any& value) const;
};

/// A reflected property: a getter and an optional setter.
struct PropertyInfo {
    std::string name;
    ValueKind kind = ValueKind::Other;
    std::type_index valueType = typeid(void);
    bool isPublic = true;
    std::function<std::any(const void* instance)> get;
    std::function<void(void* instance, const std::any& value)> set;
    const TypeInfo* owner = nullptr;

    const TypeInfo* ValueTypeInfo() const;
    std::any GetFrom(Object& object) const;
    void SetOn(Object& object, const std::any& value) const;
};
