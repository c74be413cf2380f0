/*
 * Answers member lookups by walking from a type up its chain of base_ pointers, so a derived
 * type's member is met before one of the same name in a base. The list and find methods hand out
 * pointers into the vectors a TypeInfo holds, valid only while those vectors stay unchanged. Reads
 * and writes on an object go through InstanceFor, which turns the object into the address the
 * stored accessors take, or throws.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> fields;
    // Names are not compared here, unlike in Properties(): a field that shares its name with one
    // in a base is listed as well as it.
    for (const TypeInfo* type = this; type; type = type->base_)
        for (const FieldInfo& field : type->fields_) fields.push_back(&field);
    return fields;
}

std::vector<const PropertyInfo*> TypeInfo::Properties() const {
    std::vector<const PropertyInfo*> properties;
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const PropertyInfo& property : type->properties_) {
            // The walk starts at the derived type, so an entry already listed is the redeclaring
            // one and the base's is left out. The scan is linear for each property.
            bool redeclared = std::any_of(properties.begin(), properties.end(),
                                          [&](const PropertyInfo* seen) { return seen->name == property.name; });
            if (!redeclared) properties.push_back(&property);
        }
    }
    return properties;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_)
        for (const FieldInfo& field : type->fields_)
            if (field.name == name) return &field;
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_)
        for (const PropertyInfo& property : type->properties_)
            if (property.name == name) return &property;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_)
        for (const MethodInfo& method : type->methods_)
            if (method.name == name) return &method;
    return nullptr;
}

// A method of the right name but another argument kind does not end the search: if a type takes an
// int and its base a string, asking for String finds the base's.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, ArgumentKind argument) const {
    for (const TypeInfo* type = this; type; type = type->base_)
        for (const MethodInfo& method : type->methods_)
            if (method.name == name && method.argument == argument) return &method;
    return nullptr;
}

std::unique_ptr<Component> TypeInfo::Create() const { return factory_ ? factory_() : nullptr; }

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough because the registry keeps one TypeInfo per type. A type
    // counts as itself.
    for (const TypeInfo* type = this; type; type = type->base_)
        if (type == &other) return true;
    return false;
}

// Writes value only on a match, so the caller's number survives a false return.
bool TypeInfo::EnumValue(std::string_view name, int& value) const {
    for (const auto& [enumerator, number] : enumerators_) {
        if (enumerator == name) {
            value = number;
            return true;
        }
    }
    return false;
}

// The lookup is made on each call, so a value type registered after this field is still found; an
// unregistered one gives nullptr.
const TypeInfo* FieldInfo::ValueTypeInfo() const { return TypeRegistry::Global().Find(valueType); }
const TypeInfo* PropertyInfo::ValueTypeInfo() const { return TypeRegistry::Global().Find(valueType); }

namespace {
void* InstanceFor(const TypeInfo* owner, Object& object, const std::string& member) {
    // A missing owner and an object that is not of the owner's type both give null, and both end
    // in the exception below.
    void* instance = owner ? owner->InstanceIn(object) : nullptr;
    if (!instance) throw std::invalid_argument("\"" + object.name() + "\" has no member " + member);
    return instance;
}
}  // namespace

std::any FieldInfo::GetFrom(Object& object) const { return get(InstanceFor(owner, object, name)); }
void FieldInfo::SetOn(Object& object, const std::any& value) const { set(InstanceFor(owner, object, name), value); }
std::any PropertyInfo::GetFrom(Object& object) const { return get(InstanceFor(owner, object, name)); }
void PropertyInfo::SetOn(Object& object, const std::any& value) const {
    // Tested before the instance is looked up, so a read-only property reports this even for an
    // object that lacks it.
    if (!set) throw std::invalid_argument("property " + name + " is read-only");
    set(InstanceFor(owner, object, name), value);
}
