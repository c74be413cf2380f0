#pragma once
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/ShaderProperty.h"

/// A shader as the engine knows it: a name, the properties materials may set, and the
/// render queue it draws in. Shaders live in a registry found by name; the engine's own
/// are there from the start, a game adds its own with Register. The programs behind them
/// belong to the graphics back end.
///
/// Built in: "Standard", "Unlit/Texture", "Unlit/Color", "Unlit/Transparent",
/// "Sprites/Default", "UI/Default", "Skybox/Cubemap", "Skybox/Blend" (_TargetSkybox,
/// _CurrentSkybox, _Blend), "Hidden/Morvel/Outline Fill" (_OutlineColor, _OutlineWidth),
/// "Hidden/Morvel/Outline Mask", "FX/Mirror Reflection" (_MainTex, _ReflectionTex).
class Shader : public Asset {
public:
    Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue = 2000);

    /// The shader of this name, or nullptr (logged) when there is none.
    static Shader* Find(const std::string& name);
    /// Adds a shader to the registry, or replaces the declaration of one of the same name
    /// (the shader object stays the same, so materials keep it).
    static Shader& Register(const std::string& name, std::vector<ShaderProperty> properties, int renderQueue = 2000);

    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return FindProperty(name) != nullptr; }
    int renderQueue() const { return renderQueue_; }

private:
    std::vector<ShaderProperty> properties_;
    int renderQueue_;
};

/// A shader field takes the shader's name ("Hidden/Morvel/Outline Fill").
template <>
struct FieldCodec<Ref<Shader>> {
    static void Read(const nlohmann::ordered_json& json, Ref<Shader>& out, LoadContext& context,
                     const std::string& pointer);
};
