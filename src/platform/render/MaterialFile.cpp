/*
 * Turns a JSON material file into a Material, reporting problems by their JSON path. Load goes
 * through the top-level members first and then hands "properties" to ReadProperties, which looks
 * each name up in the shader and lets ReadProperty decode the value by its declared type. Reading
 * carries on after a bad member, so one load can report several mistakes. They gather in the
 * AssetFileContext passed down the calls, and the material is returned only if that context has
 * not failed.
 */
#include "platform/render/MaterialFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/render/AssetFileContext.h"
#include "platform/render/Material.h"

using Json = nlohmann::ordered_json;

namespace {

// The value is either the texture reference itself or an object that may hold it beside an offset
// and a scale. `path` starts at the value and moves to the "texture" member if there is one; it
// points into the document, so it stays valid after the loop.
void ReadTexture(const Json& value, Material& material, const ShaderProperty& declared, AssetFileContext& context,
                 const std::string& pointer) {
    const Json* path = &value;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            std::string at = pointer + "/" + key;
            if (key == "texture") {
                path = &member;
            } else if (key == "offset") {
                Vector2 offset{0, 0};
                FieldCodec<Vector2>::Read(member, offset, context, at);
                material.SetTextureOffset(declared.name, offset);
            } else if (key == "scale") {
                Vector2 scale{1, 1};
                FieldCodec<Vector2>::Read(member, scale, context, at);
                material.SetTextureScale(declared.name, scale);
            } else {
                context.Error(at, "a texture property has \"texture\", \"offset\" and \"scale\", not \"" + key + "\"");
            }
        }
        if (path == &value) return;  // placement only
    }
    // Reached with a reference in either form, so the error path is the property's own for a bare
    // value and ends in "/texture" for an object.
    Ref<Texture> texture;
    FieldCodec<Ref<Texture>>::Read(*path, texture, context, path == &value ? pointer : pointer + "/texture");
    material.SetTexture(declared.name, texture);
}

// The numeric, color and vector cases start from the shader's default, read over it and store the
// result with the setter of that type. An Int default is kept as a float and loses its fraction in
// the cast: 2.9 becomes 2.
void ReadProperty(const Json& value, Material& material, const ShaderProperty& declared, AssetFileContext& context,
                  const std::string& pointer) {
    switch (declared.type) {
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Range: {
            float number = declared.defaultFloat;
            FieldCodec<float>::Read(value, number, context, pointer);
            material.SetFloat(declared.name, number);
            break;
        }
        case ShaderPropertyType::Int: {
            int number = static_cast<int>(declared.defaultFloat);
            FieldCodec<int>::Read(value, number, context, pointer);
            material.SetInt(declared.name, number);
            break;
        }
        case ShaderPropertyType::Color: {
            Color color = declared.defaultVector;
            FieldCodec<Color>::Read(value, color, context, pointer);
            material.SetColor(declared.name, color);
            break;
        }
        case ShaderPropertyType::Vector: {
            Vector4 vector = declared.defaultVector;
            FieldCodec<Vector4>::Read(value, vector, context, pointer);
            material.SetVector(declared.name, vector);
            break;
        }
        case ShaderPropertyType::Texture:
            ReadTexture(value, material, declared, context, pointer);
            break;
    }
}

// The shader decides which names are allowed and how their values are read. An undeclared name is
// reported and skipped, so the properties after it are still checked.
void ReadProperties(const Json& properties, Material& material, AssetFileContext& context) {
    if (!properties.is_object()) return codec_detail::WrongType(context, "/properties", "an object", properties);
    const Shader* shader = material.shader();
    for (const auto& [name, value] : properties.items()) {
        std::string at = "/properties/" + name;
        const ShaderProperty* declared = shader ? shader->FindProperty(name) : nullptr;
        if (!declared) {
            context.Error(at, "the shader \"" + (shader ? shader->name() : std::string()) + "\" has no property \"" +
                                  name + "\"");
            continue;
        }
        ReadProperty(value, material, *declared, context, at);
    }
}

}  // namespace

std::unique_ptr<Asset> MaterialFile::Load(const std::filesystem::path& fullPath, const std::string& assetPath,
                                          SceneErrors& errors) {
    AssetFileContext context(assetPath, errors);
    Json document;
    if (!context.Parse(fullPath, document)) return nullptr;
    if (!document.is_object()) {
        context.Error("", "a material file holds a JSON object");
        return nullptr;
    }
    auto material = std::make_unique<Material>();
    // A missing shader does not end the load: the other top-level members are still checked, but
    // "properties" is then left unread.
    if (!document.contains("shader")) context.Error("", "a material names its \"shader\"");
    for (const auto& [key, value] : document.items()) {
        std::string at = "/" + key;
        if (key == "shader") {
            Ref<Shader> shader;
            FieldCodec<Ref<Shader>>::Read(value, shader, context, at);
            material->SetShader(shader.get());
        } else if (key == "renderQueue") {
            int queue = -1;
            FieldCodec<int>::Read(value, queue, context, at);
            material->SetRenderQueue(queue);
        } else if (key == "enableInstancing") {
            FieldCodec<bool>::Read(value, material->enableInstancing, context, at);
        } else if (key == "name") {
            std::string name;
            FieldCodec<std::string>::Read(value, name, context, at);
            material->SetName(name);
        } else if (key != "properties" && key != "$comment") {
            // "properties" is let through because it is read after the loop; "$comment" is
            // accepted and ignored.
            context.Error(at, "unknown member \"" + key + "\"");
        }
    }
    // Properties are read by the kinds the shader declares, so the shader comes first.
    if (document.contains("properties") && material->shader()) ReadProperties(document["properties"], *material, context);
    // A failed context discards the whole material, including the members that were read well.
    if (context.failed()) return nullptr;
    return material;
}
