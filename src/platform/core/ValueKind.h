/*
 * Sorts C++ types into the kinds that reflection tells apart, at compile time. ValueKindOf tests a
 * type against standard traits and the small pattern traits in reflection_detail, and the first
 * test that holds decides.
 */
#pragma once
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"

// A declaration is enough, since ValueKindOf only compares the type's identity.
class EventList;

/// What a reflected field, property or method argument holds.
enum class ValueKind { Bool, Int, Float, Double, String, Enum, FloatArray, List, Map, Compound, ObjectRef, EventList, Other };

const char* ValueKindName(ValueKind kind);

namespace reflection_detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
// Matches a vector with any element type and allocator.
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
// Only maps keyed by std::string match; a std::map<int, float> falls through to Compound.
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
}  // namespace reflection_detail

// T must come without const or reference, because is_same compares exactly: const std::string
// would end up as Compound.
template <class T>
constexpr ValueKind ValueKindOf() {
    using namespace reflection_detail;
    // The order matters. bool is itself an integral type, so it must precede Int;
    // std::vector<float> must precede the general List; and strings, vectors, maps, references and
    // event lists are classes, so Compound has to follow them. For example, std::vector<int> fails
    // the FloatArray test and becomes List, while a raw pointer passes none and becomes Other.
    if constexpr (std::is_same_v<T, bool>) return ValueKind::Bool;
    else if constexpr (std::is_enum_v<T>) return ValueKind::Enum;
    else if constexpr (std::is_integral_v<T>) return ValueKind::Int;
    else if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
    else if constexpr (std::is_same_v<T, std::string>) return ValueKind::String;
    else if constexpr (std::is_same_v<T, std::vector<float>>) return ValueKind::FloatArray;
    else if constexpr (IsVector<T>::value) return ValueKind::List;
    else if constexpr (IsStringMap<T>::value) return ValueKind::Map;
    else if constexpr (IsRef<T>::value) return ValueKind::ObjectRef;
    else if constexpr (std::is_same_v<T, EventList>) return ValueKind::EventList;
    else if constexpr (std::is_class_v<T>) return ValueKind::Compound;
    else return ValueKind::Other;
}
