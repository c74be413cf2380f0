/*
 * Turns member pointers into type-erased entries of a TypeInfo, so that fields, properties and
 * methods can be used by name without knowing the class. Each template captures the member pointer
 * in lambdas that cast the untyped instance back to T. Field and property values travel as
 * std::any, JSON goes through FieldCodec, and method arguments arrive as an EventArgument that is
 * converted to the parameter type. The builder itself holds only a reference; all results land in
 * the TypeInfo.
 */
#pragma once
#include <any>
#include <string>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

class Component;

namespace reflection_detail {
template <class V>
FieldInfo MakeFieldInfo(const std::string& name, bool isPublic, bool isStatic) {
    FieldInfo info;
    info.name = name;
    info.kind = ValueKindOf<V>();
    info.valueType = typeid(V);
    info.isPublic = isPublic;
    info.isStatic = isStatic;
    return info;
}

// References and const are stripped first, so const std::string& counts as String. Enums share Int
// with the integers, and whatever matches no other case becomes Object.
template <class A>
constexpr ArgumentKind ArgumentKindOf() {
    using D = std::remove_cvref_t<A>;
    // Tested before the integers because bool is an integral type too.
    if constexpr (std::is_same_v<D, bool>) return ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgumentKind::String;
    else return ArgumentKind::Object;
}

// Left undefined on purpose of the specialisations below: an Object parameter other than Ref<U> or
// U* fails to compile. An object of the wrong class arrives as null.
template <class A>
struct ObjectArgument;
template <class U>
struct ObjectArgument<Ref<U>> {
    using Target = U;
    static Ref<U> From(Object* object) { return Ref<U>(dynamic_cast<U*>(object)); }
};
template <class U>
struct ObjectArgument<U*> {
    using Target = U;
    static U* From(Object* object) { return dynamic_cast<U*>(object); }
};

// The argument must hold exactly the kind computed from the parameter, or std::get throws. An enum
// or a short parameter is cast from the stored int. The result is a value, which lives through the
// call even when the method takes a const reference.
template <class A>
std::remove_cvref_t<A> Convert(const EventArgument& argument) {
    using D = std::remove_cvref_t<A>;
    constexpr ArgumentKind kind = ArgumentKindOf<A>();
    if constexpr (kind == ArgumentKind::Bool) return std::get<bool>(argument);
    else if constexpr (kind == ArgumentKind::Int) return static_cast<D>(std::get<int>(argument));
    else if constexpr (kind == ArgumentKind::Float) return static_cast<D>(std::get<float>(argument));
    else if constexpr (kind == ArgumentKind::String) return std::get<std::string>(argument);
    else return ObjectArgument<D>::From(std::get<Ref<Object>>(argument).get());
}
}  // namespace reflection_detail

/// Written next to each class in its Reflect function: fields in declaration order,
/// properties, and the methods that event lists may bind.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Fills in how to reach a T from outside. The accessors static_cast a void pointer to T, so it
    // must be the address of the T itself; dynamic_cast yields that even where the Object base
    // lies at another offset.
    void Prepare() {
        if constexpr (std::is_base_of_v<Object, T>)
            info_.objectPointer_ = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
        if constexpr (std::is_base_of_v<Component, T>) {
            info_.isComponent_ = true;
            // Abstract components and those without a public default constructor get no factory.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info_.factory_ = [] { return std::unique_ptr<Component>(new T()); };
        } else if constexpr (std::is_copy_constructible_v<T>) {
            // std::any holds only copyable types, hence the condition. The result is null when the
            // value holds another type.
            info_.valuePointer_ = [](std::any& value) -> void* { return std::any_cast<T>(&value); };
        }
    }

    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member) {
        return addField(name, member, true);
    }
    /// A field that scene data sets but that is not part of the public member lists.
    template <class V>
    TypeBuilder& privateField(const std::string& name, V T::*member) {
        return addField(name, member, false);
    }
    template <class V>
    TypeBuilder& staticField(const std::string& name, V* member, bool isPublic = true) {
        FieldInfo info = reflection_detail::MakeFieldInfo<V>(name, isPublic, true);
        // The instance parameter is ignored, since the captured pointer leads straight to the
        // static variable.
        info.get = [member](const void*) { return std::any(*member); };
        info.set = [member](void*, const std::any& value) { *member = std::any_cast<V>(value); };
        info.load = [member](void*, const nlohmann::ordered_json& json, LoadContext& context,
                             const std::string& pointer) { FieldCodec<V>::Read(json, *member, context, pointer); };
        info.owner = &info_;
        info_.fields_.push_back(std::move(info));
        return *this;
    }

    /// A property read through `getter` and, when given, written through `setter` (any
    /// member function taking the value).
    template <class V, class S = std::nullptr_t>
    TypeBuilder& property(const std::string& name, V (T::*getter)() const, S setter = nullptr) {
        using D = std::remove_cvref_t<V>;
        PropertyInfo info;
        info.name = name;
        info.kind = ValueKindOf<D>();
        info.valueType = typeid(D);
        // The getter's result is copied into a plain D, so a getter returning const std::string&
        // yields a std::string that does not depend on the instance.
        info.get = [getter](const void* instance) { return std::any(D((static_cast<const T*>(instance)->*getter)())); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            info.set = [setter](void* instance, const std::any& value) {
                (static_cast<T*>(instance)->*setter)(std::any_cast<D>(value));
            };
        info.owner = &info_;
        info_.properties_.push_back(std::move(info));
        return *this;
    }

    template <class R>
    TypeBuilder& method(const std::string& name, R (T::*fn)()) {
        return addMethod(name, ArgumentKind::None, "", [fn](Object& target, const EventArgument&) {
            (dynamic_cast<T&>(target).*fn)();
        });
    }
    // Only non-const member functions match, and a return value is dropped. Invoking on a target
    // that is not a T throws std::bad_cast, because the cast is to a reference.
    template <class R, class A>
    TypeBuilder& method(const std::string& name, R (T::*fn)(A)) {
        constexpr ArgumentKind kind = reflection_detail::ArgumentKindOf<A>();
        return addMethod(name, kind, "", [fn](Object& target, const EventArgument& argument) {
            (dynamic_cast<T&>(target).*fn)(reflection_detail::Convert<A>(argument));
        });
    }

    /// Marks the method added last as one whose string argument is a scene name: a scene
    /// loaded with the scene list in view (SceneLoader::SceneNames) reports a name that
    /// is not in it.
    TypeBuilder& namingScene() {
        // Call it directly after method(); with no method added yet, back() would be undefined.
        info_.methods_.back().namesScene = true;
        return *this;
    }

private:
    template <class V>
    TypeBuilder& addField(const std::string& name, V T::*member, bool isPublic) {
        FieldInfo info = reflection_detail::MakeFieldInfo<V>(name, isPublic, false);
        info.get = [member](const void* instance) { return std::any(static_cast<const T*>(instance)->*member); };
        // The value must hold exactly V: an int given to a float field makes any_cast throw
        // instead of converting.
        info.set = [member](void* instance, const std::any& value) {
            static_cast<T*>(instance)->*member = std::any_cast<V>(value);
        };
        // Loading decodes straight into the member and does not pass through std::any as set does.
        info.load = [member](void* instance, const nlohmann::ordered_json& json, LoadContext& context,
                             const std::string& pointer) {
            FieldCodec<V>::Read(json, static_cast<T*>(instance)->*member, context, pointer);
        };
        // The entry stores the address of the TypeInfo, which must therefore not move while its
        // entries are in use.
        info.owner = &info_;
        info_.fields_.push_back(std::move(info));
        return *this;
    }

    TypeBuilder& addMethod(const std::string& name, ArgumentKind kind, const std::string& argumentType,
                           std::function<void(Object&, const EventArgument&)> invoke) {
        info_.methods_.push_back(MethodInfo{name, kind, argumentType, std::move(invoke)});
        return *this;
    }

    TypeInfo& info_;
};
