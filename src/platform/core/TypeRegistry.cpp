/*
 * Owns the TypeInfo entries and indexes them by name and by C++ type. Entries are added through
 * Insert, which keeps the two maps and the owning vector in step; the Find overloads only read the
 * maps and return nullptr for what is not registered.
 */
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

#include "platform/core/CoreTypes.h"

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    // The core's own types come with the registry; the flag is set first because
    // registering them asks for the registry again.
    static bool coreRegistered = false;
    if (!coreRegistered) {
        coreRegistered = true;
        RegisterCoreTypes();
    }
    return registry;
}

TypeInfo& TypeRegistry::Insert(const std::string& name, std::type_index type, bool& inserted) {
    // The type is checked before the name, so adding a type again, even under a second name,
    // returns the first entry under its first name. The caller fills in an entry only when
    // inserted is true.
    if (TypeInfo* existing = FindMutable(type)) {
        inserted = false;
        return *existing;
    }
    // Thrown before anything is stored, so a name clash leaves the registry as it was.
    if (byName_.count(name)) throw std::logic_error("two types are registered as " + name);
    // Each entry has its own allocation, so the pointers in the maps and in base_ stay valid when
    // the vector grows.
    types_.push_back(std::make_unique<TypeInfo>(name, type));
    TypeInfo* info = types_.back().get();
    byName_[name] = info;
    byType_[type] = info;
    inserted = true;
    return *info;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Looks up exactly the type that typeid reports, without climbing to a base: if that type is not
// registered the result is nullptr.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const { return Find(std::type_index(typeid(object))); }

// Lists the entries in the order they were registered.
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& type : types_) all.push_back(type.get());
    return all;
}
