/*
 * Makes the rendering classes known to the two process-wide tables. The type registry receives
 * enumerations by value name, then components, then value and asset types, with a base type where
 * one is given. The asset store receives loader functions keyed by type and file endings that
 * select a type. One public function runs the four private steps in turn, and nothing here keeps
 * state of its own.
 */
#include "platform/render/RenderTypes.h"

#include <string>

#include "platform/core/AssetStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/render/Cubemap.h"
#include "platform/render/FlareLayer.h"
#include "platform/render/Gradient.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

namespace {

// The size test has to come first: the subtraction is unsigned, so a text shorter than the ending
// would wrap to a huge position and compare would throw. For "sky.cubemap" (11) and ".cubemap" (8)
// it compares the 8 characters from index 3.
bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

/// A texture field: a cubemap descriptor or an image, told apart by the file name.
std::unique_ptr<Asset> LoadAnyTexture(const std::filesystem::path& fullPath, const std::string& assetPath,
                                      SceneErrors& errors) {
    // Both endings are needed, since "sky.cubemap.json" does not end in ".cubemap". The match is
    // case-sensitive, and every other name goes to the image decoder.
    if (EndsWith(assetPath, ".cubemap") || EndsWith(assetPath, ".cubemap.json"))
        return Cubemap::LoadAsset(fullPath, assetPath, errors);
    return Texture2D::LoadAsset(fullPath, assetPath, errors);
}

// Names are paired with numbers by hand. A value changed or added in an enumeration, such as
// FilterMode in Texture.h, has to be repeated here.
void RegisterEnums(TypeRegistry& registry) {
    registry.AddEnum<CameraClearFlags>("CameraClearFlags",
                                       {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
    registry.AddEnum<StereoTargetEyeMask>("StereoTargetEyeMask", {{"None", 0}, {"Left", 1}, {"Right", 2}, {"Both", 3}});
    registry.AddEnum<LightType>("LightType", {{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
    registry.AddEnum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    registry.AddEnum<PrimitiveType>("PrimitiveType",
                                    {{"None", 0}, {"Cube", 1}, {"Quad", 2}, {"Plane", 3}, {"Sphere", 4}});
    registry.AddEnum<GradientMode>("GradientMode", {{"Blend", 0}, {"Fixed", 1}});
    registry.AddEnum<TextureFormat>("TextureFormat", {{"RGB24", 3}, {"RGBA32", 4}, {"ARGB32", 5}});
    registry.AddEnum<FilterMode>("FilterMode", {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}});
    registry.AddEnum<TextureWrapMode>("TextureWrapMode", {{"Repeat", 0}, {"Clamp", 1}, {"Mirror", 2}});
    // These values are bits, and the last two are sums: DontSave is 4 + 16 + 32 = 52, and
    // HideAndDontSave adds 1 and 8 to that for 61, leaving out HideInInspector (2).
    registry.AddEnum<HideFlags>("HideFlags", {{"None", 0},
                                              {"HideInHierarchy", 1},
                                              {"HideInInspector", 2},
                                              {"DontSaveInEditor", 4},
                                              {"NotEditable", 8},
                                              {"DontSaveInBuild", 16},
                                              {"DontUnloadUnusedAsset", 32},
                                              {"DontSave", 52},
                                              {"HideAndDontSave", 61}});
}

// The second template argument is the base type. Renderer has a protected constructor but is
// listed all the same, ahead of the three renderers that name it as their base.
void RegisterComponents(TypeRegistry& registry) {
    registry.Add<Camera, Component>("Camera");
    registry.Add<Light, Component>("Light");
    registry.Add<Renderer, Component>("Renderer");
    registry.Add<MeshRenderer, Renderer>("MeshRenderer");
    registry.Add<SpriteRenderer, Renderer>("SpriteRenderer");
    registry.Add<LineRenderer, Renderer>("LineRenderer");
    registry.Add<MeshFilter, Component>("MeshFilter");
    registry.Add<Skybox, Component>("Skybox");
    registry.Add<FlareLayer, Component>("FlareLayer");
    registry.Add<SceneRenderSettings, Component>("SceneRenderSettings");
}

// Shader and Sprite are registered as types here but get no loader below: their fields are read by
// their own FieldCodec, from a shader name and an image path.
void RegisterAssetTypes(TypeRegistry& registry) {
    registry.Add<AnimationCurve>("AnimationCurve");
    registry.Add<Gradient>("Gradient");
    registry.Add<Shader>("Shader");
    registry.Add<Material>("Material");
    registry.Add<Texture>("Texture");
    registry.Add<Texture2D, Texture>("Texture2D");
    registry.Add<Cubemap, Texture>("Cubemap");
    registry.Add<RenderTexture, Texture>("RenderTexture");
    registry.Add<Sprite>("Sprite");
    registry.Add<Mesh>("Mesh");
}

// Texture has a loader but no file ending of its own, because LoadAnyTexture chooses the concrete
// type from the path.
void RegisterLoaders(AssetStore& store) {
    store.RegisterLoader(typeid(Texture), LoadAnyTexture);
    store.RegisterLoader(typeid(Texture2D), Texture2D::LoadAsset);
    store.RegisterLoader(typeid(Cubemap), Cubemap::LoadAsset);
    store.RegisterLoader(typeid(Material), Material::LoadAsset);
    store.RegisterLoader(typeid(Mesh), Mesh::LoadAsset);
    // The ending only picks the type. Texture2D::LoadAsset hands the decoder the bytes without the
    // path, so the content decides how the image is read.
    for (const char* image : {".png", ".jpg", ".jpeg", ".tga", ".bmp"}) store.RegisterExtension(image, typeid(Texture2D));
    // These two endings are the ones LoadAnyTexture tests for; a new one has to be added in both
    // places.
    store.RegisterExtension(".cubemap", typeid(Cubemap));
    store.RegisterExtension(".cubemap.json", typeid(Cubemap));
    store.RegisterExtension(".mat.json", typeid(Material));
    store.RegisterExtension(".obj", typeid(Mesh));
}

}  // namespace

// No flag records an earlier call: each call runs every registration again on the same global
// registry and store.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterEnums(registry);
    RegisterComponents(registry);
    RegisterAssetTypes(registry);
    RegisterLoaders(AssetStore::Global());
}
