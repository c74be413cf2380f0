/*
 * Checks that materials keep their own values, start from the defaults of their shader and let go
 * of destroyed textures, and that renderers copy shared materials when asked for their own. The
 * fixture creates a Standard material and a texture in the asset store, whose CreatedCount shows
 * whether a copy was made or removed. A renderer's material() and materials() replace the shared
 * ones in its slots with copies; sharedMaterial() and sharedMaterials() show what the slots hold
 * now.
 */
#include <gtest/gtest.h>

#include "RenderWorld.h"
#include "platform/core/AssetStore.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

namespace {

class MaterialTest : public ::testing::Test {
protected:
    RenderWorld world;
    // The store owns both assets and the fixture just refers to them. They are declared after
    // world, so they are created once it exists.
    Material& source = AssetStore::Global().Create<Material>(Shader::Find("Standard"));
    Texture2D& image = AssetStore::Global().Create<Texture2D>(4, 4);
};

TEST_F(MaterialTest, ACopyIsIndependentOfItsSource) {
    source.SetFloat("_Glossiness", 0.25f);
    source.SetColor("_Color", Color::red());
    source.SetTexture("_MainTex", &image);
    source.SetTextureOffset("_MainTex", {0, 0.5f});
    source.SetMatrix("_ProjMatrix", Matrix4x4::Translate({1, 2, 3}));

    Material copy(source);
    EXPECT_EQ(copy.shader(), source.shader());
    EXPECT_FLOAT_EQ(copy.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(copy.GetColor("_Color"), Color::red());
    EXPECT_EQ(copy.GetTexture("_MainTex"), &image);
    EXPECT_EQ(copy.GetTextureOffset("_MainTex"), (Vector2{0, 0.5f}));
    EXPECT_EQ(copy.GetMatrix("_ProjMatrix"), Matrix4x4::Translate({1, 2, 3}));

    // Changes one value of each kind on the copy, so that storage shared between the two materials
    // would show up in the source below.
    copy.SetFloat("_Glossiness", 0.75f);
    copy.SetColor("_Color", Color::blue());
    copy.SetTexture("_MainTex", nullptr);
    copy.SetTextureOffset("_MainTex", {0.25f, 0});
    copy.SetTextureScale("_MainTex", {2, 2});
    EXPECT_FLOAT_EQ(source.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(source.GetColor("_Color"), Color::red());
    EXPECT_EQ(source.GetTexture("_MainTex"), &image);
    EXPECT_EQ(source.GetTextureOffset("_MainTex"), (Vector2{0, 0.5f}));
    // The source's scale was not set before, so this is the default of (1, 1); the copy's (2, 2)
    // must not reach it.
    EXPECT_EQ(source.GetTextureScale("_MainTex"), (Vector2{1, 1}));
}

TEST_F(MaterialTest, PropertiesTheShaderDeclaresStartAtItsDefaults) {
    Material sky(Shader::Find("Skybox/Blend"));
    EXPECT_TRUE(sky.HasProperty("_TargetSkybox"));
    EXPECT_TRUE(sky.HasProperty("_CurrentSkybox"));
    EXPECT_TRUE(sky.HasProperty("_Blend"));
    EXPECT_FALSE(sky.HasProperty("_MainTex"));
    EXPECT_FLOAT_EQ(sky.GetFloat("_Blend"), 0.0f);

    Material outline(Shader::Find("Hidden/Morvel/Outline Fill"));
    EXPECT_FLOAT_EQ(outline.GetFloat("_OutlineWidth"), 2.0f);
    EXPECT_EQ(outline.GetColor("_OutlineColor"), Color::white());

    // A value under a name the shader does not declare is kept, yet not a property.
    Material mirror(Shader::Find("Unlit/Texture"));
    mirror.SetMatrix("_ProjMatrix", Matrix4x4::Scale({2, 2, 2}));
    EXPECT_FALSE(mirror.HasProperty("_ReflectionTex"));
    EXPECT_FALSE(mirror.HasProperty("_ProjMatrix"));
    EXPECT_EQ(mirror.GetMatrix("_ProjMatrix"), Matrix4x4::Scale({2, 2, 2}));
    // The same name is a property here because this shader declares it, so the answer depends on
    // the shader and not on the name.
    EXPECT_TRUE(Material(Shader::Find("FX/Mirror Reflection")).HasProperty("_ReflectionTex"));
}

TEST_F(MaterialTest, CubemapsGoIntoTheSkyMaterial) {
    Material sky(Shader::Find("Skybox/Blend"));
    Cubemap& day = AssetStore::Global().Create<Cubemap>(2, Color::white());
    Cubemap& night = AssetStore::Global().Create<Cubemap>(2, Color::black());
    sky.SetTexture("_TargetSkybox", &day);
    sky.SetTexture("_CurrentSkybox", &night);
    sky.SetFloat("_Blend", 0.5f);
    EXPECT_EQ(sky.GetTexture("_TargetSkybox"), &day);
    EXPECT_EQ(sky.GetTexture("_CurrentSkybox").As<Cubemap>(), &night);

    // The material still refers to the cubemap at this point, and must notice that it is gone
    // instead of handing out a dangling pointer.
    Object::DestroyImmediate(&night);
    EXPECT_FALSE(sky.GetTexture("_CurrentSkybox")) << "a destroyed texture reads as none";
}

TEST_F(MaterialTest, UnknownShaderIsNullAndLogged) {
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    EXPECT_TRUE(Log::Contains("No/Such Shader"));
}

TEST_F(MaterialTest, ARenderersOwnMaterialIsACopyMadeOnce) {
    MeshRenderer& first = world.box("First", {0, 0, 5});
    MeshRenderer& second = world.box("Second", {0, 0, 5});
    first.SetSharedMaterial(&source);
    second.SetSharedMaterial(&source);
    // Counted after both boxes exist, so that what they create themselves does not enter the
    // comparison.
    const size_t before = AssetStore::Global().CreatedCount();

    Material* own = first.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &source);
    EXPECT_EQ(first.material(), own);
    EXPECT_EQ(first.sharedMaterial(), own) << "the copy takes the first slot";
    // Two calls to material() added one asset: the first made the copy, the second found it in the
    // slot.
    EXPECT_EQ(AssetStore::Global().CreatedCount(), before + 1);

    own->SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(source.GetTextureOffset("_MainTex"), (Vector2{0, 0}));
    EXPECT_EQ(second.sharedMaterial(), &source) << "other renderers keep the shared material";

    // The reference notices when its material is destroyed. The plain pointer own would dangle
    // after the next line, so it must not be used there.
    Ref<Material> kept(own);
    Object::DestroyImmediate(&first.sceneObject());
    EXPECT_FALSE(kept) << "the copy goes with its renderer";
    // Back to the earlier count: the copy is removed with its renderer, while the shared source
    // stays in the store.
    EXPECT_EQ(AssetStore::Global().CreatedCount(), before);
}

TEST_F(MaterialTest, MaterialsGivesCopiesOfEverySlotAndKeepsEmptyOnes) {
    MeshRenderer& renderer = world.box("Seat", {0, 0, 5});
    Material& other = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Color"));
    // The empty slot in the middle shows that copying skips it without moving the third material
    // forward.
    renderer.SetSharedMaterials({Ref<Material>(source), Ref<Material>(), Ref<Material>(other)});

    std::vector<Ref<Material>> own = renderer.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], &source);
    EXPECT_EQ(own[0]->shader(), source.shader());
    EXPECT_FALSE(own[1]);
    EXPECT_NE(own[2], &other);
    // The first call put its copies into the slots, and a repeated call must recognise them as the
    // renderer's own instead of copying again.
    EXPECT_EQ(renderer.materials(), own) << "a second call gives the same copies";

    // Taking the list, changing a slot and giving it back.
    own[1] = Ref<Material>(other);
    renderer.SetMaterials(own);
    // The material handed in goes into the slot as it is, without being copied.
    EXPECT_EQ(renderer.sharedMaterials()[1], &other);
}

}  // namespace
