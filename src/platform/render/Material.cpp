/*
 * Stores property values in one map per kind and resolves reads that find no entry. Floats and
 * vectors fall back to the default the shader declares and then to zero, while matrices, textures
 * and placements use fixed defaults. Setters don't consult the shader, so values survive a change
 * of shader.
 */
#include "platform/render/Material.h"

#include "platform/render/MaterialFile.h"

Material::Material(Shader* shader) : Asset(shader ? shader->name() : std::string()), shader_(shader) {}

// Passes only the name to Asset instead of copying the base. The raw renderQueue_ is copied, so a
// material that follows its shader's queue goes on doing so.
Material::Material(const Material& other) : Asset(other.name()), shader_(other.shader_) {
    enableInstancing = other.enableInstancing;
    renderQueue_ = other.renderQueue_;
    CopyPropertiesFromMaterial(other);
}

// Replaces whole maps: a value set here but not in `other` is lost. Textures are copied as
// references, so both materials point to the same images.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    matrices_ = other.matrices_;
    textures_ = other.textures_;
    placements_ = other.placements_;
}

bool Material::HasProperty(const std::string& name) const {
    const Shader* shader = shader_.get();
    return shader && shader->HasProperty(name);
}

// A stored value wins even when the shader does not declare the name.
float Material::GetFloat(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    const Shader* shader = shader_.get();
    const ShaderProperty* declared = shader ? shader->FindProperty(name) : nullptr;
    return declared ? declared->defaultFloat : 0.0f;
}

Vector4 Material::GetVector(const std::string& name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    const Shader* shader = shader_.get();
    const ShaderProperty* declared = shader ? shader->FindProperty(name) : nullptr;
    return declared ? declared->defaultVector : Vector4{};
}

Matrix4x4 Material::GetMatrix(const std::string& name) const {
    auto it = matrices_.find(name);
    return it != matrices_.end() ? it->second : Matrix4x4::identity();
}

Ref<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    // A reference that tests false, such as one to a destroyed texture, is returned as a fresh
    // empty one.
    return it != textures_.end() && it->second ? it->second : Ref<Texture>();
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = placements_.find(name);
    return it != placements_.end() ? it->second.offset : Vector2{0, 0};
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto it = placements_.find(name);
    return it != placements_.end() ? it->second.scale : Vector2{1, 1};
}

int Material::renderQueue() const {
    // Any negative value defers to the shader, so 0 is a real queue; with no shader the result is
    // 2000.
    if (renderQueue_ >= 0) return renderQueue_;
    const Shader* shader = shader_.get();
    return shader ? shader->renderQueue() : 2000;
}

std::unique_ptr<Asset> Material::LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                           SceneErrors& errors) {
    return MaterialFile::Load(fullPath, assetPath, errors);
}
