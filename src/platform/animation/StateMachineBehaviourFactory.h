#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/TypeRegistry.h"

/// Makes state behaviours by registered type. The type registry knows their names and
/// fields but creates only components, so this factory keeps a maker for every concrete
/// behaviour type next to the registry entry.
class StateMachineBehaviourFactory {
public:
    static StateMachineBehaviourFactory& Global();

    /// Registers T (derived from Base, itself registered first) with the type registry
    /// and, when T can be made, its maker. Registering again returns the existing entry.
    template <class T, class Base = StateMachineBehaviour>
    TypeInfo& Register(const std::string& name);

    /// The behaviour type of this name ("A.B.Type" and "A::B::Type" alike); nullptr
    /// when no behaviour type has the name.
    const TypeInfo* FindType(std::string_view name) const;
    bool CanCreate(const TypeInfo& type) const { return makers_.count(type.type()) > 0; }
    /// A new behaviour of the type with its fields at their defaults; nullptr when the
    /// type has no maker.
    std::unique_ptr<StateMachineBehaviour> Create(const TypeInfo& type) const;
    /// A new behaviour of the prototype's type whose reflected fields are copies of the
    /// prototype's.
    std::unique_ptr<StateMachineBehaviour> Clone(const StateMachineBehaviour& prototype) const;

private:
    std::unordered_map<std::type_index, std::function<std::unique_ptr<StateMachineBehaviour>()>> makers_;
};

template <class T, class Base>
TypeInfo& StateMachineBehaviourFactory::Register(const std::string& name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    TypeInfo& info = TypeRegistry::Global().Add<T, Base>(name);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        makers_.emplace(std::type_index(typeid(T)), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    return info;
}

/// Shorthand for StateMachineBehaviourFactory::Global().Register<T, Base>(name), called
/// from a library's Register…Types function.
template <class T, class Base = StateMachineBehaviour>
TypeInfo& RegisterBehaviour(const std::string& name) {
    return StateMachineBehaviourFactory::Global().Register<T, Base>(name);
}
