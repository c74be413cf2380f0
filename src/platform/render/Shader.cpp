/*
 * Keeps a process-wide table of shaders by name, filled with the built-in ones on first use and
 * guarded by one mutex. Find and Register both go through it, and the field reader turns a name
 * from a scene into a reference by calling Find. Entries are not erased here: a destroyed shader
 * stays in the table, where Find treats it as missing and Register puts a new one in its place.
 */
#include "platform/render/Shader.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/core/Log.h"

namespace {
using P = ShaderProperty;
constexpr int kGeometryQueue = 2000;
constexpr int kTransparentQueue = 3000;
constexpr int kSkyQueue = 1000;
const Vector4 kWhite{1, 1, 1, 1};

// The mutex is recursive, so a thread that already holds it can enter Find or Register again
// without blocking itself.
struct Registry {
    std::recursive_mutex mutex;
    std::map<std::string, std::unique_ptr<Shader>> shaders;
};

// Fills the table without taking the mutex, because it runs inside call_once, before Shaders() has
// handed the registry to any caller.
void AddBuiltIns(Registry& registry) {
    auto add = [&](const std::string& name, std::vector<ShaderProperty> properties, int queue) {
        registry.shaders[name] = std::make_unique<Shader>(name, std::move(properties), queue);
    };
    add("Standard",
        {P::Colour("_Color", kWhite), P::Texture("_MainTex"), P::Range("_Glossiness", 0.5f, 0, 1),
         P::Range("_Metallic", 0, 0, 1), P::Texture("_BumpMap"), P::Colour("_EmissionColor", {0, 0, 0, 1}),
         P::Texture("_EmissionMap")},
        kGeometryQueue);
    add("Unlit/Texture", {P::Texture("_MainTex")}, kGeometryQueue);
    add("Unlit/Color", {P::Colour("_Color", kWhite)}, kGeometryQueue);
    add("Unlit/Transparent", {P::Texture("_MainTex")}, kTransparentQueue);
    add("Sprites/Default", {P::Texture("_MainTex"), P::Colour("_Color", kWhite)}, kTransparentQueue);
    add("UI/Default", {P::Texture("_MainTex"), P::Colour("_Color", kWhite)}, kTransparentQueue);
    // Range takes default, minimum and maximum, so _Exposure starts at 1 within 0 to 8. Cube has
    // to be given for _Tex, as a texture property is Tex2D by default.
    add("Skybox/Cubemap",
        {P::Colour("_Tint", {0.5f, 0.5f, 0.5f, 0.5f}), P::Range("_Exposure", 1, 0, 8), P::Range("_Rotation", 0, 0, 360),
         P::Texture("_Tex", TextureDimension::Cube)},
        kSkyQueue);
    add("Skybox/Blend",
        {P::Colour("_Tint", {0.5f, 0.5f, 0.5f, 0.5f}), P::Range("_Blend", 0, 0, 1),
         P::Texture("_TargetSkybox", TextureDimension::Cube), P::Texture("_CurrentSkybox", TextureDimension::Cube)},
        kSkyQueue);
    // The offsets put the fill at 3110 and the mask at 3100, so in ascending queue order the mask
    // comes first although it is added second.
    add("Hidden/Morvel/Outline Fill", {P::Colour("_OutlineColor", kWhite), P::Range("_OutlineWidth", 2, 0, 20)},
        kTransparentQueue + 110);
    add("Hidden/Morvel/Outline Mask", {}, kTransparentQueue + 100);
    add("FX/Mirror Reflection", {P::Texture("_MainTex"), P::Texture("_ReflectionTex")}, kGeometryQueue);
}

// Threads that arrive during the first call wait in call_once until the built-in shaders are
// there.
Registry& Shaders() {
    static Registry registry;
    static std::once_flag filled;
    std::call_once(filled, [] { AddBuiltIns(registry); });
    return registry;
}
}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : Asset(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

Shader* Shader::Find(const std::string& name) {
    Registry& registry = Shaders();
    std::lock_guard lock(registry.mutex);
    auto it = registry.shaders.find(name);
    if (it != registry.shaders.end() && it->second->IsAlive()) return it->second.get();
    Log::Warning("Shader.Find: no shader named \"" + name + "\"");
    return nullptr;
}

// A living shader is updated in place, so pointers and references to it stay valid. A new name, or
// one whose shader was destroyed, gets a new object.
Shader& Shader::Register(const std::string& name, std::vector<ShaderProperty> properties, int renderQueue) {
    Registry& registry = Shaders();
    std::lock_guard lock(registry.mutex);
    std::unique_ptr<Shader>& slot = registry.shaders[name];
    if (slot && slot->IsAlive()) {
        slot->properties_ = std::move(properties);
        slot->renderQueue_ = renderQueue;
    } else {
        slot = std::make_unique<Shader>(name, std::move(properties), renderQueue);
    }
    return *slot;
}

// The result points into properties_, so registering the same shader again invalidates it.
const ShaderProperty* Shader::FindProperty(const std::string& name) const {
    for (const ShaderProperty& property : properties_)
        if (property.name == name) return &property;
    return nullptr;
}

void FieldCodec<Ref<Shader>>::Read(const nlohmann::ordered_json& json, Ref<Shader>& out, LoadContext& context,
                                   const std::string& pointer) {
    // Clearing first means null, a wrong type or an unknown name leaves the field empty instead of
    // keeping its old value. Null is not an error.
    out.reset();
    if (json.is_null()) return;
    if (!json.is_string()) return codec_detail::WrongType(context, pointer, "a shader name", json);
    Shader* shader = Shader::Find(json.get<std::string>());
    if (!shader) context.Error(pointer, "no shader named \"" + json.get<std::string>() + "\"");
    out = Ref<Shader>(shader);
}
