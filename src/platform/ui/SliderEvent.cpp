#include "platform/ui/SliderEvent.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/MethodInfo.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace {
template <class F>
void Guarded(const std::string& what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("slider event: " + what + " failed: " + error.what());
    }
}
}  // namespace

SliderEvent::SliderEvent() : data_(std::make_shared<Data>()) {}

void SliderEvent::Invoke(float value) const {
    // Indexed by position on a held list: a callback may change or drop the list.
    std::shared_ptr<Data> data = data_;
    const size_t entryCount = data->entries.size();
    for (size_t i = 0; i < entryCount && i < data->entries.size(); ++i) {
        Entry entry = data->entries[i];
        if (!entry.target || !entry.method) continue;
        const EventArgument argument = entry.dynamic ? EventArgument(value) : entry.argument;
        Guarded(entry.target->name() + "." + entry.method->name,
                [&] { entry.method->invoke(*entry.target, argument); });
    }
    const size_t listenerCount = data->listeners.size();
    for (size_t i = 0; i < listenerCount && i < data->listeners.size(); ++i) {
        std::function<void(float)> callback = data->listeners[i].callback;
        Guarded("a run-time entry", [&] { callback(value); });
    }
}

void SliderEvent::AddEntry(Entry entry) { data_->entries.push_back(std::move(entry)); }

int SliderEvent::AddListener(std::function<void(float)> callback) {
    int id = data_->nextId++;
    data_->listeners.push_back({id, std::move(callback)});
    return id;
}

void SliderEvent::RemoveListener(int id) {
    std::erase_if(data_->listeners, [id](const Listener& listener) { return listener.id == id; });
}

void SliderEvent::RemoveAllListeners() { data_->listeners.clear(); }

void SliderEvent::Clear() {
    data_->entries.clear();
    data_->listeners.clear();
}

namespace {
using Json = nlohmann::ordered_json;

/// The argument kinds a bound method may take for an entry, in the order they are tried;
/// without an argument the float kind is the dynamic one.
std::vector<ArgumentKind> KindsFor(const Json* argument) {
    if (!argument) return {ArgumentKind::None, ArgumentKind::Float};
    if (argument->is_boolean()) return {ArgumentKind::Bool};
    if (argument->is_number_integer()) return {ArgumentKind::Int, ArgumentKind::Float};
    if (argument->is_number()) return {ArgumentKind::Float};
    if (argument->is_string()) return {ArgumentKind::String, ArgumentKind::Object};
    return {ArgumentKind::Object};
}

EventArgument MakeArgument(LoadContext& context, ArgumentKind kind, const Json* argument, const std::string& pointer) {
    if (!argument) return std::monostate{};
    switch (kind) {
        case ArgumentKind::None: return std::monostate{};
        case ArgumentKind::Int: return argument->get<int>();
        case ArgumentKind::Float: return argument->get<float>();
        case ArgumentKind::String: return argument->get<std::string>();
        case ArgumentKind::Bool: return argument->get<bool>();
        case ArgumentKind::Object: return Ref<Object>(context.ResolveAny(*argument, pointer));
    }
    return std::monostate{};
}

/// The objects an entry may bind: the named component, or every component of the object
/// and then the object itself.
bool Candidates(LoadContext& context, const Json& entry, SceneObject& object, const std::string& at,
                std::vector<Object*>& candidates) {
    if (!entry.contains("component")) {
        for (const auto& component : object.components()) candidates.push_back(component.get());
        candidates.push_back(&object);
        return true;
    }
    const Json& component = entry["component"];
    if (component.is_string() && component.get<std::string>() == "SceneObject") {
        candidates.push_back(&object);
        return true;
    }
    const Json named{{"object", entry["target"]}, {"component", component}};
    Component* found =
        codec_detail::ResolveComponent(context, named, typeid(Component), codec_detail::Child(at, "component"));
    if (found) candidates.push_back(found);
    return found != nullptr;
}

void ReadEntry(const Json& entry, SliderEvent& out, LoadContext& context, const std::string& at) {
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") || !entry["method"].is_string()) {
        context.Error(at, "an entry is {\"target\": …, \"method\": \"…\", \"component\"?: …, \"arg\"?: …}");
        return;
    }
    SceneObject* object = context.ResolveObject(entry["target"], codec_detail::Child(at, "target"));
    if (!object) return;
    std::vector<Object*> candidates;
    if (!Candidates(context, entry, *object, at, candidates)) return;

    const std::string methodName = entry["method"].get<std::string>();
    const Json* argument = entry.contains("arg") ? &entry["arg"] : nullptr;
    const TypeInfo* firstType = nullptr;
    for (Object* candidate : candidates) {
        const TypeInfo* type = TypeRegistry::Global().TypeOf(*candidate);
        if (!type) continue;
        if (!firstType) firstType = type;
        for (ArgumentKind kind : KindsFor(argument)) {
            if (const MethodInfo* method = type->FindMethod(methodName, kind)) {
                const bool dynamic = !argument && kind == ArgumentKind::Float;
                out.AddEntry({Ref<Object>(candidate), method,
                              MakeArgument(context, kind, argument, codec_detail::Child(at, "arg")), dynamic});
                return;
            }
        }
        if (const MethodInfo* other = type->FindMethod(methodName)) {
            context.Error(argument ? codec_detail::Child(at, "arg") : at,
                          type->name() + "." + methodName + " takes " + ArgumentKindName(other->argument));
            return;
        }
    }
    const std::string owner = entry.contains("component") && firstType ? firstType->name() : "'" + object->name() + "'";
    context.Error(codec_detail::Child(at, "method"), owner + " has no method \"" + methodName + "\"");
}
}  // namespace

void FieldCodec<SliderEvent>::Read(const nlohmann::ordered_json& json, SliderEvent& out, LoadContext& context,
                                   const std::string& pointer) {
    if (!json.is_array()) return codec_detail::WrongType(context, pointer, "an array of entries", json);
    out.Clear();
    for (size_t i = 0; i < json.size(); ++i) ReadEntry(json[i], out, context, codec_detail::Child(pointer, i));
}
