/*
 * Turns controller JSON into an AnimatorController or a list of errors. Load and Read both end in
 * ReadDocument, which parses the text, notes the file in beingRead and lets a Reader fill the
 * controller. Parameters are read before layers, and within a layer states before the default
 * state and transitions, because later parts are resolved against earlier ones. Reading goes on
 * after a problem, so one pass can report many, and the controller is returned only if the error
 * list did not grow. Reader is also the context through which behaviour fields load assets.
 */
#include "platform/animation/AnimatorControllerReader.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviourFactory.h"
#include "platform/core/JsonSyntax.h"
#include "platform/core/AssetStore.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/LoadContext.h"

using Json = nlohmann::ordered_json;
using codec_detail::Child;

namespace {

// Stands for every state in a transition's "from", so ReadState refuses it as a state's own name.
constexpr const char* kAnyState = "Any State";
constexpr const char* kExtension = ".controller.json";

using Enumerators = std::vector<std::pair<std::string, int>>;

/// The controllers being read on this thread, innermost last, by canonical file path.
struct BeingRead {
    std::filesystem::path file;
    // Borrowed: ReadDocument owns the controller, and ReadingScope removes the entry before
    // ownership passes on.
    AnimatorController* controller;
};
// Used as a stack, since loading an asset for one controller can start reading another. Being per
// thread, it hides half-read controllers from other threads.
thread_local std::vector<BeingRead> beingRead;

// Makes different spellings of one file comparable. The weak form accepts paths that do not fully
// exist; on an error the path is used as given, and then equal spellings still match.
std::filesystem::path Canonical(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical;
}

// "ui/Tray.controller.json" gives "Tray", where stem() alone would leave "Tray.controller". Other
// files, such as "Tray.json", lose their last extension. The size test sends a file called just
// ".controller.json" to stem() too, so the name does not end up empty.
std::string NameFromFile(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    const std::string extension = kExtension;
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        return name.substr(0, name.size() - extension.size());
    return std::filesystem::path(file).stem().string();
}

// Gives text such as "Float (1), Int (3)", so an error shows both accepted spellings.
std::string ListOf(const Enumerators& enumerators) {
    std::string list;
    for (const auto& [name, number] : enumerators)
        list += (list.empty() ? "" : ", ") + name + " (" + std::to_string(number) + ")";
    return list;
}

// Animator::Holds does not check kinds, so a wrong pair has to be stopped here: Equals on a Float
// parameter would read its unused intValue.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using Mode = AnimatorConditionMode;
    using Type = AnimatorControllerParameterType;
    switch (mode) {
        case Mode::If:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::IfNot:
            return type == Type::Bool;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    return false;
}

/// Builds one controller from its document, reporting every problem; also the load
/// context through which behaviour fields resolve their references.
class Reader : public LoadContext {
public:
    // Errors and controller are held by reference and must outlive the reader; the file name
    // serves to label errors.
    Reader(std::string file, SceneErrors& errors, AnimatorController& controller)
        : file_(std::move(file)), errors_(errors), controller_(controller) {}

    void Read(const Json& document) {
        if (!IsObject(document, "", "a controller file holds a JSON object")) return;
        AllowOnly(document, "", {"name", "parameters", "layers"});
        if (document.contains("name")) {
            // Starts empty, so a name that is empty or could not be read leaves the one taken from
            // the file name.
            std::string name;
            FieldCodec<std::string>::Read(document["name"], name, *this, "/name");
            if (!name.empty()) controller_.SetName(name);
        }
        if (document.contains("parameters")) ReadParameters(document["parameters"], "/parameters");
        if (!document.contains("layers")) return Error("", "a controller has a \"layers\" array");
        ReadLayers(document["layers"], "/layers");
    }

    void Error(const std::string& pointer, const std::string& message) override {
        errors_.push_back({file_, pointer, message});
    }

    // A null reference is accepted and stays null; any other value is an error.
    SceneObject* ResolveObject(const Json& value, const std::string& pointer) override {
        if (!value.is_null()) Error(pointer, "a controller asset cannot refer to scene objects");
        return nullptr;
    }

    // A string is taken as an asset path. Everything else goes to ResolveObject, so null passes
    // and the rest is reported.
    Object* ResolveAny(const Json& value, const std::string& pointer) override {
        if (value.is_string()) return LoadAsset(value.get<std::string>(), typeid(Object), pointer);
        return ResolveObject(value, pointer);
    }

    Object* LoadAsset(const std::string& path, const std::type_info& type, const std::string& pointer) override {
        // A behaviour may refer to the controller it belongs to, or to one whose reading led here.
        // It gets that unfinished object instead of starting another load of the same file; its
        // contents may still be incomplete.
        if (AnimatorController* reading = ControllerBeingRead(path)) return reading;
        SceneErrors assetErrors;
        Asset* asset = AssetStore::Global().Load(path, std::type_index(type), assetErrors);
        // The asset's own errors are passed on, and the error below adds the place that refers to
        // it. They count against this controller too, since ReadDocument looks at the length of
        // the list.
        for (auto& error : assetErrors) errors_.push_back(std::move(error));
        if (!asset) Error(pointer, "the asset \"" + path + "\" could not be loaded");
        return asset;
    }

private:
    static AnimatorController* ControllerBeingRead(const std::string& path) {
        // Has to be made canonical just as ReadingScope does it, or the same file would not be
        // recognised.
        std::filesystem::path file = Canonical(AssetStore::Global().Resolve(path));
        for (const BeingRead& entry : beingRead)
            if (entry.file == file) return entry.controller;
        return nullptr;
    }

    // Parameters

    void ReadParameters(const Json& list, const std::string& pointer) {
        if (!IsArray(list, pointer)) return;
        for (size_t i = 0; i < list.size(); ++i) ReadParameter(list[i], Child(pointer, i));
    }

    void ReadParameter(const Json& node, const std::string& pointer) {
        if (!IsObject(node, pointer, "a parameter is {\"name\", \"type\", \"default\"?}")) return;
        AllowOnly(node, pointer, {"name", "type", "default"});
        AnimatorControllerParameter parameter;
        bool named = ReadName(node, pointer, parameter.name, "a parameter has a \"name\"");
        // A second declaration is reported but still added; lookups by name keep finding the
        // first.
        if (named && controller_.FindParameter(parameter.name) >= 0)
            Error(Child(pointer, "name"), "the parameter \"" + parameter.name + "\" is declared twice");
        bool typed =
            node.contains("type") && ReadEnumerator(node["type"], parameter.type,
                                                    AnimatorControllerParameterTypeNames(), Child(pointer, "type"));
        if (!node.contains("type")) Error(pointer, "a parameter has a \"type\"");
        // The type chooses which default is read, so without a readable type the default is
        // skipped.
        if (typed && node.contains("default")) ReadDefault(node["default"], parameter, Child(pointer, "default"));
        // Kept even when faulty, so that conditions naming it report only their own problems.
        if (!named) return;
        // The size before the push is the index this parameter will get. Its type is still the
        // initial Float, so ReadCondition must not judge modes by it.
        if (!typed) untyped_.insert(controller_.parameters.size());
        controller_.parameters.push_back(std::move(parameter));
    }

    // Fills just the default that belongs to the parameter's kind; the other two keep their
    // initial values.
    void ReadDefault(const Json& value, AnimatorControllerParameter& parameter, const std::string& pointer) {
        switch (parameter.type) {
            case AnimatorControllerParameterType::Float:
                return FieldCodec<float>::Read(value, parameter.defaultFloat, *this, pointer);
            case AnimatorControllerParameterType::Int:
                return FieldCodec<int>::Read(value, parameter.defaultInt, *this, pointer);
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger:
                return FieldCodec<bool>::Read(value, parameter.defaultBool, *this, pointer);
        }
    }

    // Layers and states

    void ReadLayers(const Json& list, const std::string& pointer) {
        if (!IsArray(list, pointer)) return;
        if (list.empty()) return Error(pointer, "a controller has at least one layer");
        std::set<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) {
            ReadLayer(list[i], Child(pointer, i), i);
            // A layer that is not an object is not added, and from then on the size lags behind i:
            // if layer 0 fails, layer 1 gives size 1 against 2. The test then skips the name
            // check, which could otherwise compare an earlier layer's name with itself.
            if (controller_.layers.size() == i + 1 && !names.insert(controller_.layers.back().name).second)
                Error(Child(pointer, i), "the layer name \"" + controller_.layers.back().name + "\" is used twice");
        }
    }

    void ReadLayer(const Json& node, const std::string& pointer, size_t index) {
        if (!IsObject(node, pointer, "a layer is {\"name\"?, \"defaultState\"?, \"states\", \"transitions\"?}")) return;
        AllowOnly(node, pointer, {"name", "defaultState", "states", "transitions"});
        AnimatorControllerLayer layer;
        // Index 0 gives "Base Layer" and index 1 "Layer 2". The name must be final before the
        // states are read, because ReadState builds their full paths from it.
        layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index + 1);
        if (node.contains("name"))
            FieldCodec<std::string>::Read(node["name"], layer.name, *this, Child(pointer, "name"));
        if (!node.contains("states"))
            Error(pointer, "a layer has a \"states\" array");
        else
            ReadStates(node["states"], Child(pointer, "states"), layer);
        if (node.contains("defaultState"))
            ReadDefaultState(node["defaultState"], Child(pointer, "defaultState"), layer);
        if (node.contains("transitions")) ReadTransitions(node["transitions"], Child(pointer, "transitions"), layer);
        // Added even when parts of it were faulty, so that reading and the check for repeated
        // names can go on.
        controller_.layers.push_back(std::move(layer));
    }

    void ReadDefaultState(const Json& value, const std::string& pointer, AnimatorControllerLayer& layer) {
        std::string name;
        FieldCodec<std::string>::Read(value, name, *this, pointer);
        // Looking up a name that was not given would only add a misleading second error.
        if (!value.is_string()) return;
        layer.defaultState = layer.FindState(name);
        if (layer.defaultState < 0) {
            Error(pointer, "the layer has no state \"" + name + "\"");
            // FindState's -1 is not a usable start index, so the first state takes its place for
            // the rest of the reading.
            layer.defaultState = 0;
        }
    }

    void ReadStates(const Json& list, const std::string& pointer, AnimatorControllerLayer& layer) {
        if (!IsArray(list, pointer)) return;
        if (list.empty()) return Error(pointer, "a layer has at least one state");
        for (size_t i = 0; i < list.size(); ++i) ReadState(list[i], Child(pointer, i), layer);
    }

    void ReadState(const Json& node, const std::string& pointer, AnimatorControllerLayer& layer) {
        if (!IsObject(node, pointer, "a state is {\"name\", \"clip\"?, \"speed\"?, \"behaviours\"?}")) return;
        AllowOnly(node, pointer, {"name", "clip", "speed", "behaviours"});
        AnimatorState state;
        if (ReadName(node, pointer, state.name, "a state has a \"name\"")) {
            // The reserved name and duplicates are reported, but the state is still added below,
            // so transitions that name it raise no further errors.
            if (state.name == kAnyState)
                Error(Child(pointer, "name"), "\"Any State\" is not a name for a state");
            else if (layer.FindState(state.name) >= 0)
                Error(Child(pointer, "name"), "the state \"" + state.name + "\" is declared twice in the layer");
        }
        // "Idle" in "Base Layer" becomes "Base Layer.Idle", the second spelling that FindState
        // accepts. The hashes come from Animator::StringToHash, so a hash made from the same text
        // matches them.
        state.fullPath = layer.name + "." + state.name;
        state.shortNameHash = Animator::StringToHash(state.name);
        state.fullPathHash = Animator::StringToHash(state.fullPath);
        if (node.contains("clip")) ReadClip(node["clip"], Child(pointer, "clip"), state);
        if (node.contains("speed")) FieldCodec<float>::Read(node["speed"], state.speed, *this, Child(pointer, "speed"));
        if (node.contains("behaviours")) ReadBehaviours(node["behaviours"], Child(pointer, "behaviours"), state);
        layer.states.push_back(std::move(state));
    }

    void ReadClip(const Json& node, const std::string& pointer, AnimatorState& state) {
        if (!IsObject(node, pointer, "a clip is {\"name\"?, \"length\", \"loop\"?}")) return;
        AllowOnly(node, pointer, {"name", "length", "loop"});
        AnimationClip clip;
        // A clip without a name of its own takes the state's name.
        clip.name = state.name;
        if (node.contains("name"))
            FieldCodec<std::string>::Read(node["name"], clip.name, *this, Child(pointer, "name"));
        if (!node.contains("length"))
            Error(pointer, "a clip has a \"length\" in seconds");
        else
            FieldCodec<float>::Read(node["length"], clip.length, *this, Child(pointer, "length"));
        // Written as a negation so that NaN fails as well. Animator::AdvanceTime divides by the
        // state's length, so 0 must not get through.
        if (!(clip.length > 0.0f)) Error(Child(pointer, "length"), "a clip's length is above 0 seconds");
        if (node.contains("loop")) FieldCodec<bool>::Read(node["loop"], clip.loop, *this, Child(pointer, "loop"));
        state.clip = std::move(clip);
    }

    // Behaviours

    void ReadBehaviours(const Json& list, const std::string& pointer, AnimatorState& state) {
        if (!IsArray(list, pointer)) return;
        for (size_t i = 0; i < list.size(); ++i) ReadBehaviour(list[i], Child(pointer, i), state);
    }

    // An unknown type or one that cannot be made ends the reading of this behaviour, while a bad
    // field is reported and the others are still read.
    void ReadBehaviour(const Json& node, const std::string& pointer, AnimatorState& state) {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
            return Error(pointer, "a behaviour is an object with a \"type\"");
        const std::string typeName = node["type"].get<std::string>();
        StateMachineBehaviourFactory& factory = StateMachineBehaviourFactory::Global();
        const TypeInfo* type = factory.FindType(typeName);
        if (!type) return Error(Child(pointer, "type"), "unknown state behaviour type \"" + typeName + "\"");
        std::unique_ptr<StateMachineBehaviour> behaviour = factory.Create(*type);
        if (!behaviour) return Error(Child(pointer, "type"), "\"" + type->name() + "\" cannot be made (abstract)");
        for (const auto& [key, value] : node.items()) {
            // "type" has been used above, and "$comment" is free text for the author of the file.
            if (key == "type" || key == "$comment") continue;
            const FieldInfo* field = type->FindField(key);
            // Static fields and fields without a loader are reported just like unknown ones.
            if (!field || !field->load || field->isStatic) {
                Error(Child(pointer, key), type->name() + " has no field \"" + key + "\"");
                continue;
            }
            // The loader gets the object as the field's owner type sees it, and this reader as the
            // context for resolving references and reporting errors.
            field->load(field->owner->InstanceIn(*behaviour), value, *this, Child(pointer, key));
        }
        // Serves as a prototype: Animator::SetUp clones it for each animator instead of running
        // it.
        state.behaviours.push_back(std::move(behaviour));
    }

    // Transitions

    void ReadTransitions(const Json& list, const std::string& pointer, AnimatorControllerLayer& layer) {
        if (!IsArray(list, pointer)) return;
        for (size_t i = 0; i < list.size(); ++i) ReadTransition(list[i], Child(pointer, i), layer);
    }

    void ReadTransition(const Json& node, const std::string& pointer, AnimatorControllerLayer& layer) {
        if (!IsObject(node, pointer, "a transition is {\"from\", \"to\", \"conditions\"?, \"hasExitTime\"?, …}"))
            return;
        AllowOnly(node, pointer,
                  {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorStateTransition transition;
        // Needed because ReadSource returns null both for Any State and for a source it could not
        // find.
        bool fromAnyState = false;
        AnimatorState* source = ReadSource(node, pointer, layer, fromAnyState);
        transition.destination = ReadDestination(node, pointer, layer);
        if (node.contains("conditions")) ReadConditions(node["conditions"], Child(pointer, "conditions"), transition);
        // Takes the source state to check the exit time against its clip. Any State has no single
        // source, so that check is left out there.
        ReadExitTime(node, pointer, transition, source);
        if (node.contains("duration")) {
            FieldCodec<float>::Read(node["duration"], transition.duration, *this, Child(pointer, "duration"));
            if (transition.duration < 0.0f) Error(Child(pointer, "duration"), "a duration is 0 or more seconds");
        }
        if (node.contains("canTransitionToSelf")) {
            if (!fromAnyState)
                Error(Child(pointer, "canTransitionToSelf"), "only a transition from Any State has this");
            FieldCodec<bool>::Read(node["canTransitionToSelf"], transition.canTransitionToSelf, *this,
                                   Child(pointer, "canTransitionToSelf"));
        }
        // A "conditions" value that is not an array has been reported already and does not count
        // as missing. An absent or empty list without an exit time is refused, since
        // Animator::Holds would find such a transition true at every step.
        const bool unconditional =
            !node.contains("conditions") || (node["conditions"].is_array() && node["conditions"].empty());
        if (unconditional && !transition.hasExitTime) Error(pointer, "a transition needs conditions or an exit time");
        // The missing destination is already reported; -1 must not be stored as a state index.
        if (transition.destination < 0) return;
        // With neither Any State nor a source, the transition is dropped; ReadSource has reported
        // why.
        if (fromAnyState)
            layer.anyStateTransitions.push_back(std::move(transition));
        else if (source)
            source->transitions.push_back(std::move(transition));
    }

    AnimatorState* ReadSource(const Json& node, const std::string& pointer, AnimatorControllerLayer& layer,
                              bool& fromAnyState) {
        std::string name;
        if (!ReadStateName(node, "from", pointer, name)) return nullptr;
        if (name == kAnyState) {
            fromAnyState = true;
            return nullptr;
        }
        int index = layer.FindState(name);
        if (index < 0) Error(Child(pointer, "from"), "the layer has no state \"" + name + "\"");
        // Points into the layer's list, which is safe to hold because no states are added once
        // transitions are read.
        return index < 0 ? nullptr : &layer.states[static_cast<size_t>(index)];
    }

    int ReadDestination(const Json& node, const std::string& pointer, const AnimatorControllerLayer& layer) {
        std::string name;
        if (!ReadStateName(node, "to", pointer, name)) return -1;
        int index = layer.FindState(name);
        if (index < 0) Error(Child(pointer, "to"), "the layer has no state \"" + name + "\"");
        return index;
    }

    // Leaves the name untouched on failure and reports the reason itself, so callers just stop.
    bool ReadStateName(const Json& node, const char* key, const std::string& pointer, std::string& name) {
        if (!node.contains(key)) {
            Error(pointer, std::string("a transition has a \"") + key + "\" state");
            return false;
        }
        if (!node[key].is_string()) {
            codec_detail::WrongType(*this, Child(pointer, key), "a state name", node[key]);
            return false;
        }
        name = node[key].get<std::string>();
        return true;
    }

    void ReadExitTime(const Json& node, const std::string& pointer, AnimatorStateTransition& transition,
                      const AnimatorState* source) {
        if (node.contains("hasExitTime"))
            FieldCodec<bool>::Read(node["hasExitTime"], transition.hasExitTime, *this, Child(pointer, "hasExitTime"));
        if (!node.contains("exitTime")) return;
        const std::string at = Child(pointer, "exitTime");
        // Without the flag the run-time test ignores the exit time, so the file would not do what
        // it says.
        if (!transition.hasExitTime) return Error(at, "an exit time needs \"hasExitTime\": true");
        FieldCodec<float>::Read(node["exitTime"], transition.exitTime, *this, at);
        // Animator::AdvanceTime holds a state that does not loop at 1.0, so an exit time of 1 is
        // still reached but 1.5 is not.
        if (transition.exitTime < 0.0f)
            Error(at, "an exit time is 0 or more");
        else if (source && !source->loops() && transition.exitTime > 1.0f)
            Error(at, "the state's clip does not loop and stops at 1, so this exit time is never reached");
    }

    void ReadConditions(const Json& list, const std::string& pointer, AnimatorStateTransition& transition) {
        if (!IsArray(list, pointer)) return;
        for (size_t i = 0; i < list.size(); ++i) {
            AnimatorCondition condition;
            // A faulty condition is left out, which would loosen the transition, but its error
            // already keeps the controller from being returned.
            if (ReadCondition(list[i], Child(pointer, i), condition))
                transition.conditions.push_back(std::move(condition));
        }
    }

    bool ReadCondition(const Json& node, const std::string& pointer, AnimatorCondition& condition) {
        if (!IsObject(node, pointer, "a condition is {\"parameter\", \"mode\", \"threshold\"?}")) return false;
        AllowOnly(node, pointer, {"parameter", "mode", "threshold"});
        // Collects the result instead of returning early, so a bad parameter and a bad mode in one
        // condition are both reported.
        bool ok = true;
        if (!node.contains("parameter") || !node["parameter"].is_string()) {
            // Points at the member when it has the wrong type, and at the whole condition when it
            // is absent.
            Error(node.contains("parameter") ? Child(pointer, "parameter") : pointer,
                  "a condition names a \"parameter\"");
            ok = false;
        } else {
            condition.parameter = node["parameter"].get<std::string>();
            // Storing the index spares Animator::ParameterOf a search by name at every test.
            condition.parameterIndex = controller_.FindParameter(condition.parameter);
            if (condition.parameterIndex < 0) {
                Error(Child(pointer, "parameter"), "the controller has no parameter \"" + condition.parameter + "\"");
                ok = false;
            }
        }
        if (!node.contains("mode")) {
            Error(pointer, "a condition has a \"mode\"");
            ok = false;
        } else if (!ReadEnumerator(node["mode"], condition.mode, AnimatorConditionModeNames(),
                                   Child(pointer, "mode"))) {
            ok = false;
        } else if (condition.parameterIndex >= 0 && !untyped_.count(static_cast<size_t>(condition.parameterIndex))) {
            // Reached when the mode was read, the parameter exists and its type is known; checking
            // against an unread type would report a false mismatch.
            const AnimatorControllerParameter& parameter =
                controller_.parameters[static_cast<size_t>(condition.parameterIndex)];
            if (!ModeFits(condition.mode, parameter.type)) {
                Error(Child(pointer, "mode"), "this mode cannot test the " +
                                                  std::string(ParameterTypeName(parameter.type)) + " parameter \"" +
                                                  parameter.name + "\"");
                ok = false;
            }
        }
        // Optional: without it the threshold stays 0, so Greater tests for a value above 0.
        if (node.contains("threshold"))
            FieldCodec<float>::Read(node["threshold"], condition.threshold, *this, Child(pointer, "threshold"));
        return ok;
    }

    // Helpers

    bool IsObject(const Json& node, const std::string& pointer, const char* expected) {
        if (node.is_object()) return true;
        Error(pointer, expected);
        return false;
    }

    bool IsArray(const Json& node, const std::string& pointer) {
        if (node.is_array()) return true;
        codec_detail::WrongType(*this, pointer, "an array", node);
        return false;
    }

    // Makes a misspelt member such as "exitTme" an error instead of silently ignoring it.
    // "$comment" is allowed in every object checked here.
    void AllowOnly(const Json& node, const std::string& pointer, std::initializer_list<const char*> members) {
        for (const auto& [key, value] : node.items()) {
            bool known = key == "$comment";
            for (const char* member : members) known = known || key == member;
            if (!known) Error(Child(pointer, key), "unknown member \"" + key + "\"");
        }
    }

    // Succeeds for a non-empty string only; otherwise the error is reported and the name stays as
    // it was.
    bool ReadName(const Json& node, const std::string& pointer, std::string& name, const char* missing) {
        if (!node.contains("name")) {
            Error(pointer, missing);
            return false;
        }
        if (!node["name"].is_string() || node["name"].get<std::string>().empty()) {
            codec_detail::WrongType(*this, Child(pointer, "name"), "a name", node["name"]);
            return false;
        }
        name = node["name"].get<std::string>();
        return true;
    }

    /// An enumerator by name or number; a number must be one of the enumerators.
    template <class E>
    bool ReadEnumerator(const Json& value, E& out, const Enumerators& enumerators, const std::string& pointer) {
        // For parameter types both "Bool" and 4 give Bool, while 2 matches nothing and the string
        // "4" is no name. The kind of JSON value is tested before it is converted, because a
        // conversion from the wrong kind throws.
        for (const auto& [name, number] : enumerators) {
            if ((value.is_string() && value.get<std::string>() == name) ||
                (value.is_number_integer() && value.get<int>() == number)) {
                out = static_cast<E>(number);
                return true;
            }
        }
        codec_detail::WrongType(*this, pointer, ("one of " + ListOf(enumerators)).c_str(), value);
        return false;
    }

    std::string file_;
    SceneErrors& errors_;
    AnimatorController& controller_;
    std::set<size_t> untyped_;  // parameters whose type could not be read
};

/// Keeps a controller findable by its file while its document is read.
class ReadingScope {
public:
    // Text read without a file has an empty path and is not registered, as there is nothing to
    // find it by.
    ReadingScope(const std::filesystem::path& file, AnimatorController& controller) : active_(!file.empty()) {
        if (active_) beingRead.push_back({Canonical(file), &controller});
    }
    ~ReadingScope() {
        // Scopes end in reverse order of their start, so the last entry is this scope's own. An
        // inactive scope must not pop, or it would remove the entry of an outer file.
        if (active_) beingRead.pop_back();
    }
    // A copy would pop a second entry on destruction.
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    bool active_;
};

// The file string labels errors and supplies the default name; the source path identifies the file
// while it is being read.
std::unique_ptr<AnimatorController> ReadDocument(const std::string& text, const std::string& file,
                                                 const std::filesystem::path& source, SceneErrors& errors) {
    Json document;
    try {
        document = JsonSyntax::Parse<Json>(text);
    } catch (const Json::parse_error& error) {
        // The parser gives a byte offset, which is turned into a place in the text because there
        // is no JSON pointer yet.
        errors.push_back({file, JsonSyntax::Place(text, error.byte), JsonSyntax::Message(error)});
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>(NameFromFile(file));
    // The caller's list may already hold errors from other files, so growth is what counts: 2
    // before and 2 after is a success.
    const size_t errorsBefore = errors.size();
    {
        // The inner block ends the scope before the controller is returned or freed, so beingRead
        // does not keep a pointer to it.
        ReadingScope scope(source, *controller);
        Reader(file, errors, *controller).Read(document);
    }
    if (errors.size() != errorsBefore) return nullptr;
    return controller;
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorControllerReader::Read(const std::string& text, const std::string& file,
                                                                   SceneErrors& errors) {
    // With no source path, a reference back to this controller is not recognised and goes to the
    // asset store.
    return ReadDocument(text, file, {}, errors);
}

std::unique_ptr<Asset> AnimatorControllerReader::Load(const std::filesystem::path& fullPath,
                                                      const std::string& assetPath, SceneErrors& errors) {
    // Binary mode keeps line endings as they are, so the byte offsets of parse errors match the
    // file.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        errors.push_back({assetPath, "", "the controller file cannot be read"});
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadDocument(text.str(), assetPath, fullPath, errors);
}
