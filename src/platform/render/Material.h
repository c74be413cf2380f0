#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneError.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

/// A shader with values for its properties. Values are kept by property name, whether
/// or not the shader declares the name (HasProperty tells); a property never set reads
/// as the shader's default (else 0, the zero colour or vector, identity, no texture).
/// Colours and vectors share one slot per name, and so do floats and ints.
///
/// Copying (Material(const Material&), or AssetStore::Global().Create<Material>(other))
/// gives an independent material: the same shader and values, nothing shared after.
///
/// Material files ("….mat.json"):
///   {"shader": "Standard", "renderQueue"?: 2450, "enableInstancing"?: true,
///    "properties": {"_Color": [1, 0, 0, 1], "_Glossiness": 0.2,
///                   "_MainTex": "assets/textures/seat.png"
///                   | {"texture": "assets/…", "offset": [0, 0.25], "scale": [1, 1]}}}
/// Each property must be one the shader declares; its value is read by the declared kind.
class Material : public Asset {
public:
    explicit Material(Shader* shader = nullptr);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    Shader* shader() const { return shader_.get(); }
    void SetShader(Shader* shader) { shader_ = Ref<Shader>(shader); }

    /// True when the shader declares the property.
    bool HasProperty(const std::string& name) const;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(const std::string& name, const Color& value) { vectors_[name] = value; }
    Color GetColor(const std::string& name) const { return GetVector(name); }
    void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
    Vector4 GetVector(const std::string& name) const;
    void SetMatrix(const std::string& name, const Matrix4x4& value) { matrices_[name] = value; }
    Matrix4x4 GetMatrix(const std::string& name) const;
    void SetTexture(const std::string& name, Texture* texture) { textures_[name] = Ref<Texture>(texture); }
    void SetTexture(const std::string& name, const Ref<Texture>& texture) { textures_[name] = texture; }
    /// The texture, or an empty reference when none is set (or it was destroyed).
    Ref<Texture> GetTexture(const std::string& name) const;

    /// Placement of a texture property's image: offset and scale of its coordinates.
    void SetTextureOffset(const std::string& name, const Vector2& offset) { placements_[name].offset = offset; }
    void SetTextureScale(const std::string& name, const Vector2& scale) { placements_[name].scale = scale; }
    Vector2 GetTextureOffset(const std::string& name) const;
    Vector2 GetTextureScale(const std::string& name) const;

    /// "_Color" and "_MainTex", the names most shaders use for the main colour and image.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    /// Copies every value (not the shader) from another material.
    void CopyPropertiesFromMaterial(const Material& other);

    bool enableInstancing = false;
    /// The queue drawn in; -1 means the shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    struct TexturePlacement {
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    // What the graphics back end reads.
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, Matrix4x4>& matrices() const { return matrices_; }
    const std::map<std::string, Ref<Texture>>& textures() const { return textures_; }
    const std::map<std::string, TexturePlacement>& placements() const { return placements_; }

    /// The asset loader for material files.
    static std::unique_ptr<Asset> LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                            SceneErrors& errors);

private:
    Ref<Shader> shader_;
    int renderQueue_ = -1;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Matrix4x4> matrices_;
    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, TexturePlacement> placements_;
};
