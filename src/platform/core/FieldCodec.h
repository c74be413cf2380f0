#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/EventArgument.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/ValueKind.h"

class Component;
class SceneObject;
class EventList;
class TypeInfo;
struct MethodInfo;

/// Decodes scene-file JSON into a field's value. Services add their own value types by
/// specialising FieldCodec<T> next to the type (see the math codecs below).
template <class T, class Enable = void>
struct FieldCodec;

namespace codec_detail {
using Json = nlohmann::ordered_json;
std::string Describe(const Json& value);
void NotOfKind(LoadContext& context, const std::string& pointer, const std::string& path);
void WrongType(LoadContext& context, const std::string& pointer, const char* expected, const Json& value);
/// Loads a JSON object's members into the fields of a registered record type.
void LoadRecord(const std::type_info& type, void* instance, const Json& value, LoadContext& context,
                const std::string& pointer);
bool LoadEnum(const std::type_info& type, const Json& value, int& out, LoadContext& context,
              const std::string& pointer);
std::string Child(const std::string& pointer, const std::string& key);
std::string Child(const std::string& pointer, size_t index);
Component* ResolveComponent(LoadContext& context, const Json& value, const std::type_info& wanted,
                            const std::string& pointer);
/// One entry of an event list in scene data, resolved: the bound object, the method and
/// its fixed argument; `dynamic` when the method takes the value the list is invoked with.
struct Binding {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    EventArgument argument;
    bool dynamic = false;
};
/// Reads {"target", "method", "component"?, "arg"?}; every problem is reported and gives
/// nullopt. With `dynamicFloat`, a float method bound without "arg" is a dynamic entry.
std::optional<Binding> ReadBinding(LoadContext& context, const Json& entry, const std::string& at, bool dynamicFloat);
void LoadEventList(LoadContext& context, const Json& value, EventList& list, const std::string& pointer);
/// Loads a JSON object's members into the reflected fields of an object (a component).
void LoadRecordInto(const TypeInfo& type, Object* object, const Json& value, LoadContext& context,
                    const std::string& pointer);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::ordered_json& json, bool& out, LoadContext& context, const std::string& pointer) {
        if (json.is_boolean()) out = json.get<bool>();
        else codec_detail::WrongType(context, pointer, "a bool", json);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::ordered_json& json, T& out, LoadContext& context, const std::string& pointer) {
        if (!json.is_number_integer()) return codec_detail::WrongType(context, pointer, "an integer", json);
        const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                    : std::in_range<T>(json.get<std::int64_t>());
        if (fits) out = json.get<T>();
        else context.Error(pointer, "the number " + json.dump() + " is outside " + std::to_string(std::numeric_limits<T>::min()) +
                                        " … " + std::to_string(std::numeric_limits<T>::max()));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::ordered_json& json, T& out, LoadContext& context, const std::string& pointer) {
        if (!json.is_number()) return codec_detail::WrongType(context, pointer, "a number", json);
        // Converting a double beyond the range of a float is undefined; it must not become a value.
        const double wide = json.get<double>();
        const char* kind = sizeof(T) == sizeof(float) ? "float" : "double";
        if (std::isfinite(wide) && std::fabs(wide) <= static_cast<double>(std::numeric_limits<T>::max()))
            out = static_cast<T>(wide);
        else context.Error(pointer, "the number " + json.dump() + " is too large for a " + kind);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::ordered_json& json, std::string& out, LoadContext& context,
                     const std::string& pointer) {
        if (json.is_string()) out = json.get<std::string>();
        else codec_detail::WrongType(context, pointer, "a string", json);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::ordered_json& json, T& out, LoadContext& context, const std::string& pointer) {
        int value = 0;
        if (codec_detail::LoadEnum(typeid(T), json, value, context, pointer)) out = static_cast<T>(value);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::ordered_json& json, std::vector<T>& out, LoadContext& context,
                     const std::string& pointer) {
        if (!json.is_array()) return codec_detail::WrongType(context, pointer, "an array", json);
        out.clear();
        out.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            T element{};
            FieldCodec<T>::Read(json[i], element, context, codec_detail::Child(pointer, i));
            out[i] = std::move(element);
        }
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(const nlohmann::ordered_json& json, std::map<std::string, T>& out, LoadContext& context,
                     const std::string& pointer) {
        if (!json.is_object()) return codec_detail::WrongType(context, pointer, "an object", json);
        out.clear();
        for (const auto& [key, value] : json.items()) {
            T element{};
            FieldCodec<T>::Read(value, element, context, codec_detail::Child(pointer, key));
            out.emplace(key, std::move(element));
        }
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::ordered_json& json, Ref<T>& out, LoadContext& context,
                     const std::string& pointer) {
        out.reset();
        if (json.is_null()) return;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            out = Ref<T>(static_cast<T*>(context.ResolveObject(json, pointer)));
        } else if constexpr (std::is_base_of_v<Component, T>) {
            out = Ref<T>(dynamic_cast<T*>(codec_detail::ResolveComponent(context, json, typeid(T), pointer)));
        } else if constexpr (std::is_same_v<T, Object>) {
            // An untyped reference: a scene object, a component or an asset.
            out = Ref<T>(context.ResolveAny(json, pointer));
        } else {
            if (!json.is_string()) return codec_detail::WrongType(context, pointer, "an asset path", json);
            const std::string& path = json.get_ref<const std::string&>();
            Object* asset = context.LoadAsset(path, typeid(T), pointer);
            if (!asset) return;
            T* typed = dynamic_cast<T*>(asset);
            if (!typed) codec_detail::NotOfKind(context, pointer, path);
            out = Ref<T>(typed);
        }
    }
};

template <>
struct FieldCodec<EventList> {
    static void Read(const nlohmann::ordered_json& json, EventList& out, LoadContext& context,
                     const std::string& pointer) {
        codec_detail::LoadEventList(context, json, out, pointer);
    }
};

/// Records: a JSON object whose members name the record's reflected fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && ValueKindOf<T>() == ValueKind::Compound>> {
    static void Read(const nlohmann::ordered_json& json, T& out, LoadContext& context, const std::string& pointer) {
        codec_detail::LoadRecord(typeid(T), &out, json, context, pointer);
    }
};

#include "platform/core/MathCodecs.h"
