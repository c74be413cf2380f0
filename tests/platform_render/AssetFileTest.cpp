/*
 * Writes images, materials, cubemaps and meshes into a temporary folder, loads them and compares
 * the result, or the errors reported, with what was written. Assets come from
 * AssetStore::Global(), either asked for directly or by way of a scene given to world.load. A
 * failed load has to give null and add to the SceneErrors list passed in, from which Places picks
 * the entries of one file. Because the store caches by path, loading a path again yields the very
 * object that a material or component should hold, so many checks compare pointers.
 */
#include <gtest/gtest.h>

#include "RenderWorld.h"
#include "support/TempFolder.h"
#include "platform/core/AssetStore.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

namespace {

/// PNG bytes of a 2 × 2 image: red, green in the bottom row, blue, half-transparent white on top.
std::vector<uint8_t> TinyPng() {
    // Colour channels of 0 and 1 come through 8-bit storage exactly. The alpha of 0.5 falls
    // between two steps, so a test reading it back has to allow about 1/255.
    Texture2D image(2, 2);
    image.SetPixel(0, 0, Color::red());
    image.SetPixel(1, 0, Color::green());
    image.SetPixel(0, 1, Color::blue());
    image.SetPixel(1, 1, {1, 1, 1, 0.5f});
    return image.EncodeToPNG();
}

// Keeps the order in which errors were reported and drops those of other files, so a test can load
// several bad files into one list and still check them one by one. A file without errors gives an
// empty list.
std::vector<std::string> Places(const SceneErrors& errors, const std::string& file) {
    std::vector<std::string> places;
    for (const SceneError& error : errors)
        if (error.file == file) places.push_back(error.place);
    return places;
}

class AssetFileTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the world exists before the
    // folder and the error list and outlives both.
    RenderWorld world;
    TempFolder folder;
    SceneErrors errors;
};

TEST_F(AssetFileTest, APngLoadsWithItsPixelsBottomRowFirst) {
    std::string path = folder.write("tiny.png", TinyPng());

    auto* texture = AssetStore::Global().Load<Texture2D>(path, errors);

    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->format(), TextureFormat::RGBA32);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::red());
    EXPECT_EQ(texture->GetPixel(1, 0), Color::green());
    EXPECT_EQ(texture->GetPixel(0, 1), Color::blue());
    EXPECT_NEAR(texture->GetPixel(1, 1).a, 0.5f, 1.0f / 255);
    // Asking for the base type Texture must find the entry made by the Texture2D load instead of
    // decoding the file a second time, hence the pointer comparison.
    EXPECT_EQ(AssetStore::Global().Load<Texture>(path, errors), texture) << "cached by path, for any texture field";
}

TEST_F(AssetFileTest, ABrokenImageIsReportedWithItsFileAndPlace) {
    std::vector<uint8_t> png = TinyPng();
    // Twenty bytes hold the 8-byte PNG signature and the start of the header chunk, up to its
    // width. The file is thus recognised as a PNG but cannot be decoded, which is a different
    // failure from the text file below, whose very first byte is wrong.
    std::string truncated = folder.write("cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 20));
    std::string text = folder.write("notes.png", std::string("not an image"));

    EXPECT_EQ(AssetStore::Global().Load<Texture2D>(truncated, errors), nullptr);
    EXPECT_EQ(AssetStore::Global().Load<Texture2D>(text, errors), nullptr);

    // Both failures went into the same list; the place tells them apart: "image data" for a
    // recognised image that breaks off, "byte 0" for content that is no image.
    EXPECT_EQ(Places(errors, truncated), (std::vector<std::string>{"image data"}));
    EXPECT_EQ(Places(errors, text), (std::vector<std::string>{"byte 0"}));
}

TEST_F(AssetFileTest, AMaterialFileSetsItsShaderAndProperties) {
    std::string image = folder.write("seat.png", TinyPng());
    // The raw string is closed and reopened around the image path. The path goes into the JSON
    // unescaped, so it must contain no quotes or backslashes.
    std::string path = folder.write("seat.mat.json", R"({"shader": "Standard", "renderQueue": 2450,
        "properties": {"_Color": [0, 1, 0], "_Glossiness": 0.2,
                       "_MainTex": {"texture": ")" + image + R"(", "offset": [0, 0.25], "scale": [0.5, 1]}}})");

    auto* material = AssetStore::Global().Load<Material>(path, errors);

    // The first error is shown only if there is one, as front() on an empty list is undefined.
    // Stopping here also keeps the checks below from using a null material.
    ASSERT_NE(material, nullptr) << (errors.empty() ? "" : errors.front().ToString());
    EXPECT_EQ(material->shader(), Shader::Find("Standard"));
    EXPECT_EQ(material->renderQueue(), 2450);
    EXPECT_EQ(material->GetColor("_Color"), Color::green());
    EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.2f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), 0.0f) << "not in the file: the shader's default";
    // The image named inside the material went through the same cache, so loading its path here
    // returns the same texture object.
    EXPECT_EQ(material->mainTexture(), AssetStore::Global().Load<Texture2D>(image, errors));
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), (Vector2{0, 0.25f}));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), (Vector2{0.5f, 1}));
}

TEST_F(AssetFileTest, MaterialFileProblemsAreReportedByPlace) {
    struct Case {
        const char* what;
        std::string text;
        // Expected places in report order. Syntax errors give "line:column"; errors in well-formed
        // JSON give the path to the member, with "" standing for the root object.
        std::vector<std::string> places;
    };
    const Case cases[] = {
        {"syntax error", "{\"shader\": \"Standard\",\n \"properties\": {\"_Color\": [1, 0, 0,]}}", {"2:36"}},
        {"unknown shader", R"({"shader": "Standerd"})", {"/shader"}},
        {"no shader", R"({"properties": {}})", {""}},
        {"undeclared property and wrong kind",
         R"({"shader": "Standard", "properties": {"_Colour": [1, 0, 0], "_Glossiness": "shiny"}})",
         {"/properties/_Colour", "/properties/_Glossiness"}},
        {"unknown member", R"({"shader": "Standard", "colour": 1})", {"/colour"}},
        {"missing texture", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": "assets/none/such.png"}})",
         {"/properties/_MainTex"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A new file name per case, broken0.mat.json, broken1.mat.json and so on, keeps the
        // path-based cache from mixing the cases up.
        std::string path = folder.write("broken" + std::to_string(index++) + ".mat.json", c.text);
        // A fresh list per case, because the comparison below wants the exact list of places and
        // would trip over leftovers.
        SceneErrors found;
        EXPECT_EQ(AssetStore::Global().Load<Material>(path, found), nullptr) << c.what;
        // The whole list is compared, so an additional error fails the case just as a missing one
        // does.
        EXPECT_EQ(Places(found, path), c.places) << c.what;
    }
}

// Covers the two ways to describe a cubemap, by six face images or by a size and one colour, and
// the two ways to list faces, by name or as an array.
TEST_F(AssetFileTest, ACubemapLoadsFromSixFacesOrIsGenerated) {
    Texture2D face(4, 4);
    face.Fill(Color::blue());
    std::vector<uint8_t> blue = face.EncodeToPNG();
    // The descriptors below name these files without a folder, so the loader has to find them
    // where the descriptor itself lies.
    for (const char* name : {"px", "nx", "py", "ny", "pz", "nz"}) folder.write(std::string(name) + ".png", blue);
    std::string named = folder.write("day.cubemap", R"({"faces": {"right": "px.png", "left": "nx.png", "up": "py.png",
        "down": "ny.png", "front": "pz.png", "back": "nz.png"}})");
    std::string generated = folder.write("night.cubemap.json", R"({"size": 2, "color": [0, 0, 0.5]})");
    std::string missingFace = folder.write("broken.cubemap",
                                           R"({"faces": ["px.png", "nx.png", "py.png", "ny.png", "pz.png", "gone.png"]})");

    auto* day = AssetStore::Global().Load<Cubemap>(named, errors);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->size(), 4);
    // NegativeZ is the face given as "back", and (3, 3) is the last pixel of a 4 × 4 face, so a
    // face that was missing or filled in part would show.
    EXPECT_EQ(day->GetPixel(CubemapFace::NegativeZ, 3, 3), Color::blue());
    auto* night = AssetStore::Global().Load<Texture>(generated, errors);
    ASSERT_NE(dynamic_cast<Cubemap*>(night), nullptr) << "a texture field takes a cubemap descriptor";
    EXPECT_EQ(night->width(), 2);
    std::string dusk = folder.write("dusk.cubemap.json", R"({"size": 1})");
    // With typeid(Object) the caller gives no hint of the wanted type, which leaves the ending
    // ".cubemap.json" to decide.
    EXPECT_NE(dynamic_cast<Cubemap*>(AssetStore::Global().Load(dusk, typeid(Object), errors)), nullptr)
        << "an untyped reference (an event argument) goes by the file ending";
    // Has to come before the load of the broken descriptor, which adds to the same list.
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(AssetStore::Global().Load<Cubemap>(missingFace, errors), nullptr);
    // Array places count from 0, so the sixth face, "gone.png", is number 5.
    EXPECT_EQ(Places(errors, missingFace), (std::vector<std::string>{"/faces/5"}));
}

TEST_F(AssetFileTest, AnObjMeshGivesTheRendererItsBounds) {
    // One face with four corners, each written as position/texture coordinate and counted from 1.
    // The loader has to split it into two triangles, which gives the 6 indices checked below.
    std::string quad = folder.write("panel.obj", "# a 4 x 2 panel\nv -2 -1 0\nv -2 1 0\nv 2 1 0\nv 2 -1 0\n"
                                                 "vt 0 0\nf 1/1 2/1 3/1 4/1\n");
    // The face on the third line asks for vertex 7 although two are defined. For this text format
    // the reported place is the line number, "3".
    std::string broken = folder.write("broken.obj", "v 0 0 0\nv 1 0 0\nf 1 2 7\n");

    world.load(R"({"objects": [{"name": "Panel", "transform": {"position": [10, 0, 0], "scale": [2, 1, 1]},
        "components": [{"type": "MeshFilter", "mesh": ")" + quad + R"("}, {"type": "MeshRenderer"}]}]})");

    const auto& renderer = *SceneObject::Find("Panel")->GetComponent<MeshRenderer>();
    EXPECT_EQ(SceneObject::Find("Panel")->GetComponent<MeshFilter>()->sharedMesh()->triangles.size(), 6u);
    EXPECT_EQ(renderer.bounds().center, (Vector3{10, 0, 0}));
    // Extents are half sizes in world space. The panel reaches from -2 to 2 in x, so half is 2,
    // doubled by the scale to 4; y stays at 1 and the flat z at 0.
    EXPECT_EQ(renderer.bounds().extents, (Vector3{4, 1, 0}));
    EXPECT_EQ(AssetStore::Global().Load<Mesh>(broken, errors), nullptr);
    EXPECT_EQ(Places(errors, broken), (std::vector<std::string>{"3"}));
}

TEST_F(AssetFileTest, SceneFieldsLoadRenderingAssetsByPath) {
    std::string image = folder.write("arrow.png", TinyPng());
    std::string cubemap = folder.write("sky.cubemap", R"({"size": 2, "color": [1, 1, 1]})");
    std::string sky = folder.write("sky.mat.json", R"({"shader": "Skybox/Blend",
        "properties": {"_TargetSkybox": ")" + cubemap + R"(", "_Blend": 0.5}})");
    std::string seat = folder.write("seat.mat.json", R"({"shader": "Standard"})");

    // Three objects cover three kinds of field: a skybox material that in turn names a cubemap, a
    // sprite given as a plain image, and a material list with an empty slot.
    world.load(R"({"objects": [
        {"name": "Settings", "components": [{"type": "SceneRenderSettings", "skybox": ")" + sky + R"("}]},
        {"name": "Marker", "components": [{"type": "SpriteRenderer", "sprite": ")" + image + R"(", "color": [1, 0, 0]}]},
        {"name": "Seat", "components": [{"type": "MeshFilter", "primitive": "Cube"},
                                        {"type": "MeshRenderer", "materials": [")" + seat + R"(", null],
                                         "lightmapIndex": 2, "lightmapScaleOffset": [0.5, 0.5, 0, 0.5]}]}]})");

    // The skybox is read from RenderSettings and not from the component, so this also proves that
    // loading the scene put the setting into effect.
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_FLOAT_EQ(RenderSettings::skybox()->GetFloat("_Blend"), 0.5f);
    EXPECT_TRUE(RenderSettings::skybox()->GetTexture("_TargetSkybox").As<Cubemap>());

    const auto& marker = *SceneObject::Find("Marker")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(marker.sprite);
    EXPECT_EQ(marker.sprite->texture(), AssetStore::Global().Load<Texture2D>(image, errors));
    EXPECT_FLOAT_EQ(marker.sprite->rect().width, 2.0f) << "the sprite covers the whole image";

    const auto& renderer = *SceneObject::Find("Seat")->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer.sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer.sharedMaterials()[0], AssetStore::Global().Load<Material>(seat, errors));
    // The null in the list keeps its slot; dropping it would shift the materials after it to the
    // wrong part of a mesh.
    EXPECT_FALSE(renderer.sharedMaterials()[1]);
    EXPECT_EQ(renderer.lightmapIndex, 2);
    EXPECT_EQ(renderer.lightmapScaleOffset, (Vector4{0.5f, 0.5f, 0, 0.5f}));
}

// A failure inside a referenced file has to show up twice: in the material file, where the mistake
// is, and in the scene, at the slot that names the file.
TEST_F(AssetFileTest, ASceneNamingABrokenMaterialReportsBothFiles) {
    std::string broken = folder.write("broken.mat.json", R"({"shader": "Standard", "properties": {"_Nope": 1}})");

    // The scene exists only as text, so the name "cabin.json" is passed along for its errors to be
    // filed under.
    SceneErrors found = TestWorld::errorsOf(R"({"objects": [{"name": "Seat", "components": [
        {"type": "MeshRenderer", "materials": [")" + broken + R"("]}]}]})", "cabin.json");

    EXPECT_EQ(Places(found, broken), (std::vector<std::string>{"/properties/_Nope"}));
    EXPECT_EQ(Places(found, "cabin.json"), (std::vector<std::string>{"/objects/0/components/0/materials/0"}));
}

}  // namespace
