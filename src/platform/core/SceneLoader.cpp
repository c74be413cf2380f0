/*
 * Turns JSON text into a Scene, or into a list of errors when something in it is wrong. Builder
 * works in two passes: the first creates the objects and components, prefab instances included,
 * and queues each component's JSON; the second reads the queued fields, once the ids and paths
 * they may name exist. Builder is also the LoadContext that field decoders call back to resolve
 * references and report errors, against the current file and scope. The codec_detail functions
 * decode component references, event entries and records through that interface. Problems are
 * collected while the load goes on, and LoadText hands the scene over only if there were none.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/AssetStore.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/JsonSyntax.h"
#include "platform/core/MethodInfo.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

using Json = nlohmann::ordered_json;
using codec_detail::Child;

namespace {

// Counts one chain of prefabs inside prefabs, not all instances of a scene. A prefab that includes
// itself is entered at depths 0 to 15, and the attempt at depth 16 becomes an error instead of
// endless recursion.
constexpr int kMaxPrefabDepth = 16;

/// Where "#id" and "./path" references resolve: the scene, or one prefab instance.
struct Scope {
    // The first object built in this scope. Parents are built before their children, so in a
    // prefab this is the prefab's root, and in a scene it is the first entry of "objects" that
    // could be built.
    SceneObject* root = nullptr;
    // Ids need to be unique within one scope only, so two instances of the same prefab can both
    // hold an id "door".
    std::map<std::string, SceneObject*> ids;
    // The scope that contains the prefab instance, null for the scene itself. An id missing here
    // is looked up there next.
    const Scope* outer = nullptr;
};

// A component that exists but whose fields are still to be read. `node` points into the scene
// document or a cached prefab document and `scope` into the builder's scopes, so both must stay in
// place until ApplyFields is done. The file is a copy because the builder's current file changes
// as prefabs are entered and left.
struct PendingComponent {
    Component* component;
    const Json* node;
    std::string file;
    std::string pointer;
    Scope* scope;
};

// Gives a dotted type name its C++ spelling: "A.B.C" becomes "A::B::C". Each search resumes two
// characters on, just behind the inserted "::".
std::string NormaliseTypeName(std::string name) {
    for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 2))
        name.replace(dot, 1, "::");
    return name;
}

// The name as written is tried first, the "::" spelling second; null when neither is registered.
const TypeInfo* FindType(const std::string& name) {
    TypeRegistry& registry = TypeRegistry::Global();
    if (const TypeInfo* type = registry.Find(name)) return type;
    return registry.Find(NormaliseTypeName(name));
}

// Scene and prefab files are small; a bound keeps a path to a device or a huge file from
// exhausting memory.
constexpr std::uintmax_t kMaxSceneFileBytes = 64u << 20;

// Leaves `text` untouched on failure. When the size cannot be determined, file_size returns the
// largest uintmax_t, which is over the bound, so that case fails here as well.
bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kMaxSceneFileBytes)
        return false;
    // Binary mode keeps line endings as they are, so the byte offset of a parse error fits the
    // text that its line and column are counted in.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// State of a single load. The scopes, the queue and the prefab cache are not reset between calls,
// so each load needs a Builder of its own.
class Builder : public LoadContext {
public:
    Builder(Scene& scene, SceneErrors& errors, SceneLoader::Progress progress)
        : scene_(scene), errors_(errors), progress_(std::move(progress)) {}

    // `document` must outlive this call's work, because queued components point into it. An
    // unknown member is only reported and building goes on, while a missing or wrong "objects"
    // ends the build.
    void Build(const Json& document, const std::string& file) {
        file_ = file;
        if (!document.is_object()) return Error("", "a scene file holds a JSON object");
        for (const auto& [key, value] : document.items())
            if (key != "name" && key != "objects" && key != "$comment") Error(Child("", key), "unknown member \"" + key + "\"");
        const Json* objects = document.contains("objects") ? &document["objects"] : nullptr;
        if (!objects) return Error("", "a scene has an \"objects\" array");
        if (!objects->is_array()) return codec_detail::WrongType(*this, "/objects", "an array", *objects);
        Scope& scope = scopes_.emplace_back();
        for (size_t i = 0; i < objects->size(); ++i) {
            BuildObject((*objects)[i], nullptr, Child("/objects", i), scope);
            // Building takes the range from 0.1 to 0.5: with four root entries, the second one
            // reports 0.1 + 0.4 * 2 / 4 = 0.3.
            Report(0.1f + 0.4f * static_cast<float>(i + 1) / static_cast<float>(objects->size()));
        }
        // Must follow the loop: a field of the first object may refer to an object that is built
        // last.
        ApplyFields();
    }

    // Files the problem under the current file, so file_ has to match the document that `pointer`
    // leads into.
    void Error(const std::string& pointer, const std::string& message) override {
        errors_.push_back({file_, pointer, message});
    }

    // Null JSON means "no object" and is not an error; any other failure is reported here, so
    // callers just return on null. {"id": "door"} is read as "#door".
    SceneObject* ResolveObject(const Json& value, const std::string& pointer) override {
        if (value.is_null()) return nullptr;
        std::string reference;
        if (value.is_string()) reference = value.get<std::string>();
        else if (value.is_object() && value.contains("id") && value["id"].is_string()) reference = "#" + value["id"].get<std::string>();
        else {
            codec_detail::WrongType(*this, pointer, "an object reference (a path or \"#id\")", value);
            return nullptr;
        }
        SceneObject* found = Lookup(reference);
        if (!found) Error(pointer, "no object \"" + reference + "\" in the scene");
        return found;
    }

    // The shape of the value decides: a string starting with "assets/" is an asset, an object with
    // "component" is a component, and the rest is an object reference. The asset test comes first,
    // so a path below a root object named "assets" is not looked up here.
    Object* ResolveAny(const Json& value, const std::string& pointer) override {
        if (value.is_string() && value.get<std::string>().rfind("assets/", 0) == 0)
            return LoadAsset(value.get<std::string>(), typeid(Object), pointer);
        if (value.is_object() && value.contains("component"))
            return codec_detail::ResolveComponent(*this, value, typeid(Component), pointer);
        return ResolveObject(value, pointer);
    }

    // A failing asset can leave two kinds of entries: its own errors, and one at the place that
    // refers to it. Errors that come with an asset that did load also keep the scene from being
    // returned.
    Object* LoadAsset(const std::string& path, const std::type_info& type, const std::string& pointer) override {
        SceneErrors assetErrors;
        Asset* asset = AssetStore::Global().Load(path, std::type_index(type), assetErrors);
        for (auto& error : assetErrors) errors_.push_back(std::move(error));
        if (!asset) Error(pointer, "the asset \"" + path + "\" could not be loaded");
        return asset;
    }

private:
    SceneObject* Lookup(const std::string& reference) const {
        if (reference.rfind('#', 0) == 0) {
            // Searches from the inside out, so an id of a prefab hides the same id in the scene
            // around it.
            for (const Scope* scope = scope_; scope; scope = scope->outer) {
                auto it = scope->ids.find(reference.substr(1));
                if (it != scope->ids.end()) return it->second;
            }
            return nullptr;
        }
        // "." and "./path" start at the root of the current scope only; unlike ids they do not
        // move on to the outer scope.
        if (reference == "." && scope_ && scope_->root) return scope_->root;
        if (reference.rfind("./", 0) == 0 && scope_ && scope_->root) {
            Transform* found = scope_->root->transform().Find(reference.substr(2));
            return found ? &found->sceneObject() : nullptr;
        }
        // Other paths start at the roots of the whole scene, even when they are written inside a
        // prefab.
        return scene_.FindByPath(reference);
    }

    void Report(float value) {
        if (progress_) progress_(value);
    }

    // Creates one object, then its components, then its children, recursively. Returns null, with
    // the error recorded, if the node is no object or its prefab cannot be built.
    SceneObject* BuildObject(const Json& node, Transform* parent, const std::string& pointer, Scope& scope) {
        if (!node.is_object()) {
            codec_detail::WrongType(*this, pointer, "an object", node);
            return nullptr;
        }
        if (node.contains("prefab")) return BuildPrefabInstance(node, parent, pointer, scope);

        std::string name = "Object";
        if (node.contains("name")) {
            if (node["name"].is_string()) name = node["name"].get<std::string>();
            else codec_detail::WrongType(*this, Child(pointer, "name"), "a string", node["name"]);
        }
        // The presence of "rect" alone picks the transform kind, and it is fixed at construction.
        // An instance can therefore adjust a prefab's rect but not add one.
        auto kind = node.contains("rect") ? SceneObject::TransformKind::Rect : SceneObject::TransformKind::Plain;
        SceneObject& object = scene_.Adopt(std::make_unique<SceneObject>(name, kind));
        // Adopt enters the object as a root of the scene; this moves it below its parent.
        if (parent) object.transform().SetParent(parent, false);
        // Set before the children are built, or a child would become the root of the scope.
        if (!scope.root) scope.root = &object;

        ApplyObjectMembers(node, object, pointer, scope, /*fromPrefab=*/false);
        if (node.contains("components")) BuildComponents(node["components"], object, Child(pointer, "components"), scope);
        if (node.contains("children")) BuildChildren(node["children"], object, Child(pointer, "children"), scope);
        return &object;
    }

    /// Members every object node may have; unknown ones are reported.
    void ApplyObjectMembers(const Json& node, SceneObject& object, const std::string& pointer, Scope& scope,
                            bool overriding) {
        for (const auto& [key, value] : node.items()) {
            std::string at = Child(pointer, key);
            if (key == "name") {
                // A new object already received its name in BuildObject, so only a prefab instance
                // has a name to replace.
                if (overriding && value.is_string()) object.SetName(value.get<std::string>());
            } else if (key == "id") {
                // The first object keeps a repeated id. For a prefab instance `scope` is the outer
                // one, so the id given to the instance is visible around it, while the prefab
                // root's own id stays inside the prefab.
                if (!value.is_string()) codec_detail::WrongType(*this, at, "a string", value);
                else if (!scope.ids.emplace(value.get<std::string>(), &object).second)
                    Error(at, "the id \"" + value.get<std::string>() + "\" is used twice");
            } else if (key == "active") {
                bool active = true;
                FieldCodec<bool>::Read(value, active, *this, at);
                object.SetActive(active);
            } else if (key == "layer") {
                FieldCodec<int>::Read(value, object.layer, *this, at);
                // The value is already stored when the range is checked; the error is what keeps a
                // layer such as 32 from reaching a returned scene.
                if (object.layer < 0 || object.layer > 31) Error(at, "a layer is a number from 0 to 31");
            } else if (key == "tag") {
                FieldCodec<std::string>::Read(value, object.tag, *this, at);
            } else if (key == "transform") {
                ApplyTransform(value, object.transform(), at);
            } else if (key == "rect") {
                if (auto* rect = dynamic_cast<RectTransform*>(&object.transform()))
                    codec_detail::LoadRecordInto(*TypeRegistry::Global().Of<RectTransform>(), rect, value, *this, at);
                else Error(at, "this object has no rect transform (a prefab decides that)");
            } else if (key != "components" && key != "children" && key != "prefab" && key != "$comment") {
                // Components and children are left to the callers, which handle them after these
                // members.
                Error(at, "unknown member \"" + key + "\"");
            }
        }
    }

    void ApplyTransform(const Json& value, Transform& transform, const std::string& pointer) {
        if (!value.is_object()) return codec_detail::WrongType(*this, pointer, "an object", value);
        for (const auto& [key, member] : value.items()) {
            std::string at = Child(pointer, key);
            if (key == "position") {
                // Each member starts from the current value and absent ones are not touched, so an
                // instance that gives only a position keeps the prefab's rotation and scale.
                Vector3 position = transform.localPosition();
                FieldCodec<Vector3>::Read(member, position, *this, at);
                transform.SetLocalPosition(position);
            } else if (key == "rotation") {
                Quaternion rotation = transform.localRotation();
                FieldCodec<Quaternion>::Read(member, rotation, *this, at);
                transform.SetLocalRotation(rotation);
            } else if (key == "scale") {
                Vector3 scale = transform.localScale();
                FieldCodec<Vector3>::Read(member, scale, *this, at);
                transform.SetLocalScale(scale);
            } else {
                Error(at, "a transform has position, rotation and scale, not \"" + key + "\"");
            }
        }
    }

    void BuildChildren(const Json& children, SceneObject& parent, const std::string& pointer, Scope& scope) {
        if (!children.is_array()) return codec_detail::WrongType(*this, pointer, "an array", children);
        for (size_t i = 0; i < children.size(); ++i) BuildObject(children[i], &parent.transform(), Child(pointer, i), scope);
    }

    void BuildComponents(const Json& components, SceneObject& object, const std::string& pointer, Scope& scope) {
        if (!components.is_array()) return codec_detail::WrongType(*this, pointer, "an array", components);
        for (size_t i = 0; i < components.size(); ++i) BuildComponent(components[i], object, Child(pointer, i), scope);
    }

    // Adds the component at once but leaves its fields to ApplyFields, so that references to
    // components further down the file can be found.
    void BuildComponent(const Json& entry, SceneObject& object, const std::string& pointer, Scope& scope) {
        const TypeInfo* type = ComponentType(entry, pointer);
        if (!type) return;
        std::unique_ptr<Component> created = type->Create();
        if (!created) return Error(Child(pointer, "type"), "\"" + type->name() + "\" cannot be added (abstract, or the transform)");
        Component& component = object.AddComponent(std::move(created));
        pending_.push_back({&component, &entry, file_, pointer, &scope});
    }

    const TypeInfo* ComponentType(const Json& entry, const std::string& pointer) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(pointer, "a component is an object with a \"type\"");
            return nullptr;
        }
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = FindType(typeName);
        if (!type || !type->IsComponent()) {
            Error(Child(pointer, "type"), "unknown component type \"" + typeName + "\"");
            return nullptr;
        }
        return type;
    }

    // Builds the prefab's tree in a scope of its own, then applies the instance's members on top
    // of its root in the outer scope. The prefab's root node may itself name a prefab, which is
    // handled by the same recursion.
    SceneObject* BuildPrefabInstance(const Json& node, Transform* parent, const std::string& pointer, Scope& scope) {
        std::string at = Child(pointer, "prefab");
        if (!node["prefab"].is_string()) {
            codec_detail::WrongType(*this, at, "a prefab path", node["prefab"]);
            return nullptr;
        }
        std::string path = node["prefab"].get<std::string>();
        if (prefabDepth_ >= kMaxPrefabDepth) {
            Error(at, "prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " levels (a prefab includes itself?)");
            return nullptr;
        }
        const Json* prefab = LoadPrefab(path, at);
        if (!prefab) return nullptr;

        // The instance gets a fresh scope even if the prefab is used before; only the parsed
        // document is shared.
        Scope& inner = scopes_.emplace_back();
        inner.outer = &scope;
        std::string outerFile = file_;
        Scope* outerScope = scope_;
        file_ = path;
        scope_ = &inner;
        ++prefabDepth_;
        // The empty pointer restarts at the prefab's own document, matching file_, so errors
        // inside it are located in the prefab file.
        SceneObject* root = BuildObject(*prefab, parent, "", inner);
        --prefabDepth_;
        // File and scope are restored before the null check, so a failed prefab does not leave
        // later errors under its name.
        file_ = outerFile;
        scope_ = outerScope;
        if (!root) return nullptr;

        // The instance's own members override the prefab's root.
        if (!scope.root) scope.root = root;
        // From here on file, pointer and scope are those of the including document. A "./"
        // reference in an override thus starts at the outer scope's root, not at the prefab's.
        ApplyObjectMembers(node, *root, pointer, scope, /*overriding=*/true);
        if (node.contains("components")) OverrideComponents(node["components"], *root, Child(pointer, "components"), scope);
        if (node.contains("children")) BuildChildren(node["children"], *root, Child(pointer, "children"), scope);
        return root;
    }

    /// Each entry sets fields on the root's first component of its type, or adds one.
    void OverrideComponents(const Json& components, SceneObject& root, const std::string& pointer, Scope& scope) {
        if (!components.is_array()) return codec_detail::WrongType(*this, pointer, "an array", components);
        for (size_t i = 0; i < components.size(); ++i) {
            const Json& entry = components[i];
            std::string at = Child(pointer, i);
            const TypeInfo* type = ComponentType(entry, at);
            if (!type) continue;
            Component* existing = nullptr;
            for (const auto& component : root.components())
                if (component->GetType() == type) {
                    existing = component.get();
                    break;
                }
            // The queue keeps its order and the prefab's own entry is already in it, so the
            // override is applied second and wins. With "speed": 1 in the prefab and "speed": 2
            // here, the field is loaded with 1 and then 2; fields not named here keep the prefab's
            // values.
            if (existing) pending_.push_back({existing, &entry, file_, at, &scope});
            else BuildComponent(entry, root, at, scope);
        }
    }

    // Parses each path once and keeps the document for the builder's lifetime, as queued
    // components point into it. Failures are not cached, so each instance of an unreadable prefab
    // reports its own error.
    const Json* LoadPrefab(const std::string& path, const std::string& pointer) {
        auto cached = prefabs_.find(path);
        if (cached != prefabs_.end()) return cached->second.get();
        std::string text;
        if (!ReadText(AssetStore::Global().Resolve(path), text)) {
            Error(pointer, "the prefab \"" + path + "\" cannot be read");
            return nullptr;
        }
        auto document = std::make_unique<Json>();
        try {
            *document = JsonSyntax::Parse<Json>(text);
        } catch (const Json::parse_error& error) {
            // Two errors: the line and column inside the prefab, and the pointer of the instance
            // that asked for it.
            errors_.push_back({path, JsonSyntax::Place(text, error.byte), JsonSyntax::Message(error)});
            Error(pointer, "the prefab \"" + path + "\" is not valid JSON");
            return nullptr;
        }
        const Json* raw = document.get();
        prefabs_[path] = std::move(document);
        return raw;
    }

    // Restores the file and scope each component was found in before reading its fields, so errors
    // and references work as they did at that place. Progress covers 0.5 to 0.9: the fifth of ten
    // components reports 0.7.
    void ApplyFields() {
        for (size_t i = 0; i < pending_.size(); ++i) {
            const PendingComponent& entry = pending_[i];
            file_ = entry.file;
            scope_ = entry.scope;
            ApplyComponentFields(*entry.component, *entry.node, entry.pointer);
            Report(0.5f + 0.4f * static_cast<float>(i + 1) / static_cast<float>(pending_.size()));
        }
    }

    void ApplyComponentFields(Component& component, const Json& node, const std::string& pointer) {
        const TypeInfo* type = component.GetType();
        for (const auto& [key, value] : node.items()) {
            std::string at = Child(pointer, key);
            if (key == "type" || key == "$comment") continue;
            if (key == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Read(value, enabled, *this, at);
                component.SetEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            // A field that has no loader counts as unknown, so it cannot be set from a file.
            if (!field || !field->load) {
                Error(at, type->name() + " has no field \"" + key + "\"");
                continue;
            }
            field->load(field->owner->InstanceIn(component), value, *this, at);
        }
    }

private:
    Scene& scene_;
    SceneErrors& errors_;
    SceneLoader::Progress progress_;
    std::string file_;
    // Where Lookup starts. It is null while scene-level objects are built, set inside a prefab,
    // and set for each component in ApplyFields.
    Scope* scope_ = nullptr;
    // A deque, because growing at the end leaves its elements in place. References, `outer` links
    // and queued components point at these scopes, and a vector would move them.
    std::deque<Scope> scopes_;
    std::vector<PendingComponent> pending_;
    std::map<std::string, std::unique_ptr<Json>> prefabs_;
    int prefabDepth_ = 0;
};

// The fallback is the file name without folder and extension: "assets/scenes/business.json" gives
// "business".
std::string SceneNameOf(const Json& document, const std::string& file) {
    if (document.is_object() && document.contains("name") && document["name"].is_string())
        return document["name"].get<std::string>();
    return std::filesystem::path(file).stem().string();
}

}  // namespace

namespace {
// The innermost SceneNames of this thread. A list set up on one thread is not seen by loads on
// another.
thread_local const SceneLoader::SceneNames* sceneNamesInView = nullptr;
}  // namespace

// Remembers the list in view before replacing it, so nested lists form a stack. They must be
// destroyed in reverse order, on the thread that created them.
SceneLoader::SceneNames::SceneNames(std::vector<std::string> names)
    : names_(std::move(names)), outer_(sceneNamesInView) {
    sceneNamesInView = this;
}

SceneLoader::SceneNames::~SceneNames() { sceneNamesInView = outer_; }

std::string SceneLoader::SceneNames::Check(const std::string& name) {
    const SceneNames* inView = sceneNamesInView;
    // No list in view means no restriction, which is different from an empty list, where each name
    // is refused.
    if (!inView || std::find(inView->names_.begin(), inView->names_.end(), name) != inView->names_.end()) return "";
    std::string known;
    for (const std::string& scene : inView->names_) known += (known.empty() ? "" : ", ") + scene;
    return "no scene \"" + name + "\" in the scene list (" + known + ")";
}

// Only a syntax error ends the load early, since there is nothing to build from. `document` and
// `scene` are locals that outlive the builder, which refers to both.
SceneLoader::Result SceneLoader::LoadText(const std::string& text, const std::string& fileName, const Progress& progress) {
    Result result;
    Json document;
    try {
        document = JsonSyntax::Parse<Json>(text);
    } catch (const Json::parse_error& error) {
        result.errors.push_back({fileName, JsonSyntax::Place(text, error.byte), JsonSyntax::Message(error)});
        return result;
    }
    if (progress) progress(0.1f);
    auto scene = std::make_unique<Scene>(SceneNameOf(document, fileName), fileName);
    Builder builder(*scene, result.errors, progress);
    builder.Build(document, fileName);
    // Otherwise the partly built scene is destroyed on return. Progress still reaches 0.9, so that
    // value does not mean success.
    if (result.errors.empty()) result.scene = std::move(scene);
    if (progress) progress(0.9f);
    return result;
}

SceneLoader::Result SceneLoader::LoadFile(const std::string& path, const Progress& progress) {
    std::string text;
    if (!ReadText(AssetStore::Global().Resolve(path), text)) {
        Result result;
        result.errors.push_back({path, "", "the scene file cannot be read"});
        return result;
    }
    // Passes the path as given, not the resolved one, so errors and the scene's path show what the
    // caller wrote.
    return LoadText(text, path, progress);
}

// Reference decoders declared in FieldCodec.h; they need the scene loader's context.
namespace codec_detail {

// Without an "object" member the whole value is the object reference. A null reference gives null
// without an error, because ResolveObject treats it as such.
Component* ResolveComponent(LoadContext& context, const Json& value, const std::type_info& wanted,
                            const std::string& pointer) {
    const Json* objectRef = &value;
    std::string componentName;
    if (value.is_object() && value.contains("object")) {
        objectRef = &value["object"];
        if (value.contains("component")) {
            if (!value["component"].is_string()) {
                WrongType(context, Child(pointer, "component"), "a type name", value["component"]);
                return nullptr;
            }
            componentName = value["component"].get<std::string>();
        }
    }
    SceneObject* object = context.ResolveObject(*objectRef, pointer);
    if (!object) return nullptr;
    const TypeInfo* wantedType = TypeRegistry::Global().Find(std::type_index(wanted));
    const TypeInfo* named = componentName.empty() ? wantedType : FindType(componentName);
    if (!named || !wantedType) {
        context.Error(pointer, "unknown component type \"" + (componentName.empty() ? wanted.name() : componentName) + "\"");
        return nullptr;
    }
    for (const auto& component : object->components()) {
        const TypeInfo* type = component->GetType();
        // The component must fit both the name in the file and the type the field asks for;
        // checking the name alone could return a component the field cannot hold. The first match
        // in component order wins.
        if (type && type->IsA(*named) && type->IsA(*wantedType)) return component.get();
    }
    context.Error(pointer, "'" + object->name() + "' has no " + named->name() + " component");
    return nullptr;
}

namespace {
/// The argument kinds a bound method may take for an entry, in the order they are tried;
/// without an argument, a float method is the dynamic kind where the list allows it.
std::vector<ArgumentKind> KindsFor(const Json* argument, bool dynamicFloat) {
    // A null pointer means there is no "arg" at all; an explicit JSON null falls through to Object
    // below.
    if (!argument) return dynamicFloat ? std::vector{ArgumentKind::None, ArgumentKind::Float} : std::vector{ArgumentKind::None};
    if (argument->is_boolean()) return {ArgumentKind::Bool};
    // An argument of 3 prefers an Int method and falls back to Float, while 2.5 fits Float only.
    if (argument->is_number_integer()) return {ArgumentKind::Int, ArgumentKind::Float};
    if (argument->is_number()) return {ArgumentKind::Float};
    // A string that no String method takes may still be an object path or an asset path.
    if (argument->is_string()) return {ArgumentKind::String, ArgumentKind::Object};
    return {ArgumentKind::Object};
}

EventArgument MakeArgument(LoadContext& context, ArgumentKind kind, const Json* argument, const std::string& pointer) {
    // Covers the dynamic float too: its value is not in the file, so nothing is stored for it.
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

/// The objects an entry may bind: the named component (or the scene object itself for
/// "SceneObject"), else every component of the object and then the object.
bool Candidates(LoadContext& context, const Json& entry, SceneObject& object, const std::string& at,
                std::vector<Object*>& candidates) {
    if (!entry.contains("component")) {
        // Components come before the object, so a component's method is found ahead of one with
        // the same name on the object.
        for (const auto& component : object.components()) candidates.push_back(component.get());
        candidates.push_back(&object);
        return true;
    }
    const Json& component = entry["component"];
    if (component.is_string() && component.get<std::string>() == "SceneObject") {
        candidates.push_back(&object);
        return true;
    }
    // Rebuilds the target and component as the reference form that ResolveComponent reads, with
    // Component as a wanted type that does not narrow the choice.
    Component* found = ResolveComponent(context, Json{{"object", entry["target"]}, {"component", component}},
                                        typeid(Component), Child(at, "component"));
    if (found) candidates.push_back(found);
    return found != nullptr;
}
}  // namespace

// Finds the first candidate with a method of this name that takes the argument. On failure the
// error is already recorded and the result is empty.
std::optional<Binding> ReadBinding(LoadContext& context, const Json& entry, const std::string& at, bool dynamicFloat) {
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") || !entry["method"].is_string()) {
        context.Error(at, "an entry is {\"target\": …, \"method\": \"…\", \"component\"?: …, \"arg\"?: …}");
        return std::nullopt;
    }
    SceneObject* object = context.ResolveObject(entry["target"], Child(at, "target"));
    if (!object) return std::nullopt;
    std::vector<Object*> candidates;
    if (!Candidates(context, entry, *object, at, candidates)) return std::nullopt;

    const std::string methodName = entry["method"].get<std::string>();
    const Json* argument = entry.contains("arg") ? &entry["arg"] : nullptr;
    const TypeInfo* firstType = nullptr;
    for (Object* candidate : candidates) {
        const TypeInfo* type = TypeRegistry::Global().TypeOf(*candidate);
        if (!type) continue;
        if (!firstType) firstType = type;
        for (ArgumentKind kind : KindsFor(argument, dynamicFloat)) {
            if (const MethodInfo* method = type->FindMethod(methodName, kind)) {
                // The String kind is tried only when an argument is present, so `argument` is not
                // null here.
                if (method->namesScene && kind == ArgumentKind::String)
                    if (std::string problem = SceneLoader::SceneNames::Check(argument->get<std::string>()); !problem.empty()) {
                        context.Error(Child(at, "arg"), problem);
                        return std::nullopt;
                    }
                // The last member marks a float supplied at call time. A method without an
                // argument is tried first, so it wins over a float one of the same name.
                return Binding{Ref<Object>(candidate), method, MakeArgument(context, kind, argument, Child(at, "arg")),
                               !argument && kind == ArgumentKind::Float};
            }
        }
        // A candidate that has the name with another argument kind ends the search with an error,
        // even if a later candidate would fit.
        if (const MethodInfo* other = type->FindMethod(methodName)) {
            context.Error(argument ? Child(at, "arg") : at,
                          type->name() + "." + methodName + " takes " + ArgumentKindName(other->argument));
            return std::nullopt;
        }
    }
    const std::string owner = entry.contains("component") && firstType ? firstType->name() : "'" + object->name() + "'";
    context.Error(Child(at, "method"), owner + " has no method \"" + methodName + "\"");
    return std::nullopt;
}

void LoadEventList(LoadContext& context, const Json& value, EventList& list, const std::string& pointer) {
    if (!value.is_array()) return WrongType(context, pointer, "an array of entries", value);
    // A list in the file replaces what was there, so a prefab instance's entries do not add to the
    // prefab's. A value that is no array leaves the old list alone.
    list.Clear();
    for (size_t i = 0; i < value.size(); ++i)
        if (std::optional<Binding> binding = ReadBinding(context, value[i], Child(pointer, i), false))
            list.AddEntry({binding->target, binding->method, std::move(binding->argument)});
}

// Sets only the fields that are named and keeps the rest, which lets an instance change part of a
// prefab's rect. Unlike component entries, "$comment" gets no exemption here.
void LoadRecordInto(const TypeInfo& type, Object* object, const Json& value, LoadContext& context,
                    const std::string& pointer) {
    if (!value.is_object()) return WrongType(context, pointer, "an object", value);
    for (const auto& [key, member] : value.items()) {
        const FieldInfo* field = type.FindField(key);
        if (!field || !field->load) {
            context.Error(Child(pointer, key), type.name() + " has no field \"" + key + "\"");
            continue;
        }
        field->load(field->owner->InstanceIn(*object), member, context, Child(pointer, key));
    }
}

}  // namespace codec_detail
