#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeInfo.h"

template <class T>
class TypeBuilder;

/// The registry of every component, record and enumeration type. Each library registers
/// its types from one explicit function (static self-registration would be dropped by
/// the linker); registering a type again returns the existing entry.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    /// Registers T under `name` with base `Base` (void for none) and calls T::Reflect
    /// when T has one.
    template <class T, class Base = void>
    TypeInfo& Add(const std::string& name);
    /// Registers an enumeration with its enumerators.
    template <class E>
    TypeInfo& AddEnum(const std::string& name, std::vector<std::pair<std::string, int>> enumerators);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    /// The most derived registered type of an object.
    const TypeInfo* TypeOf(const Object& object) const;

    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo* FindMutable(std::type_index type);
    TypeInfo& Insert(const std::string& name, std::type_index type, bool& inserted);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

#include "platform/core/TypeBuilder.h"

template <class T, class Base>
TypeInfo& TypeRegistry::Add(const std::string& name) {
    bool inserted = false;
    TypeInfo& info = Insert(name, typeid(T), inserted);
    if (!inserted) return info;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        info.base_ = Find(typeid(Base));
    }
    TypeBuilder<T> builder(info);
    builder.Prepare();
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) T::Reflect(builder);
    return info;
}

template <class E>
TypeInfo& TypeRegistry::AddEnum(const std::string& name, std::vector<std::pair<std::string, int>> enumerators) {
    bool inserted = false;
    TypeInfo& info = Insert(name, typeid(E), inserted);
    if (inserted) info.enumerators_ = std::move(enumerators);
    return info;
}
