/*
 * Checks two components. Animated_Texure_birds moves a renderer's texture through the tiles of a
 * sheet by game time, and LightMapData copies the lightmap index and placement of the renderer on
 * its object into m_RendererInfo when GetInfo is called. The sheet cases run to a given second and
 * read offset and scale from the material. The lightmap tests set up a renderer in code or from
 * scene data, call GetInfo directly or by name, and the last one follows the recorded index to the
 * texture the back end holds.
 */
#include <gtest/gtest.h>

#include "EffectsWorld.h"
#include "effects/Animated_Texure_birds.h"
#include "effects/LightMapData.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Texture2D.h"

namespace {

// The frame is the whole part of seconds × framesPerSecond, wrapped at the tile count. Columns run
// from the left and rows from the top, while the offset is measured from the bottom. For 4 × 2 at
// 10 frames per second, 0.55 s gives frame 5: column 1, row 1, so the offset is (1/4, 1 − 1/2 −
// 1/2) = (0.25, 0). For 6 × 1, 8.5 s gives frame 8, which wraps to 2.
TEST(SpriteSheetTest, TheFrameFollowsTheGameTimeOnTheRenderersOwnMaterial) {
    struct Case {
        // When true, the tile counts and the rate in the case are not written to the component, so
        // the expected values pin its defaults.
        bool defaults;  // 6 × 1 at 1 frame per second, left as they come
        int tilesX, tilesY;
        float framesPerSecond;
        double seconds;
        Vector2 offset, scale;  // frame 2 of 6 × 1; frames 5 and 2 of 4 × 2; frame 3 of 2 × 3
    };
    const Case cases[] = {
        {true, 6, 1, 1.0f, 8.5, {1.0f / 3.0f, 0.0f}, {1.0f / 6.0f, 1.0f}},
        {false, 4, 2, 10.0f, 0.55, {0.25f, 0.0f}, {0.25f, 0.5f}},
        {false, 4, 2, 10.0f, 0.2, {0.5f, 0.5f}, {0.25f, 0.5f}},
        {false, 2, 3, 2.0f, 1.5, {0.5f, 1.0f / 3.0f}, {0.5f, 1.0f / 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tilesX << " x " << c.tilesY << " at " << c.seconds << " s");
        EffectsWorld world;
        const Camera& viewer = world.camera("Viewer", {0, 0, -10});
        Material& birds = EffectsWorld::material("Birds", "Unlit/Transparent");
        MeshRenderer& flock = world.shape("Flock", {0, 0, 0}, PrimitiveType::Quad);
        MeshRenderer& other = world.shape("Other", {2, 0, 0}, PrimitiveType::Quad);
        flock.SetSharedMaterials({&birds});
        // Both renderers start with the same material, so an animation written to the shared one
        // would show on Other too.
        other.SetSharedMaterials({&birds});
        auto& sheet = flock.sceneObject().AddComponent<Animated_Texure_birds>();
        if (!c.defaults) {
            sheet.uvAnimationTileX = c.tilesX;
            sheet.uvAnimationTileY = c.tilesY;
            sheet.framesPerSecond = c.framesPerSecond;
        }
        // Two cases land exactly on a frame change, 0.2 s × 10 = 2 and 1.5 s × 2 = 3, and expect
        // the frame that begins there.
        world.stepSeconds(c.seconds);

        // Read after the step, when the renderer's shared material has become the copy that it
        // animates.
        const Material* own = flock.sharedMaterial();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, &birds) << "the renderer animates its own copy";
        EXPECT_EQ(world.drawn(viewer, flock), (std::vector<const Material*>{own}));
        EXPECT_EQ(own->GetTextureOffset("_MainTex"), c.offset);
        EXPECT_EQ(own->GetTextureScale("_MainTex"), c.scale);
        EXPECT_EQ(birds.GetTextureOffset("_MainTex"), (Vector2{0, 0}));
        EXPECT_EQ(birds.GetTextureScale("_MainTex"), (Vector2{1, 1}));
        EXPECT_EQ(other.sharedMaterial(), &birds);
    }
}

// The four placement numbers all differ, so a swapped component would be noticed. No step is
// needed, since GetInfo reads the renderer at once.
TEST(LightMapDataTest, GetInfoRecordsTheRenderersLightmapPlacement) {
    EffectsWorld world;
    MeshRenderer& seat = world.shape("Seat", {});
    seat.lightmapIndex = 3;
    seat.lightmapScaleOffset = {0.5f, 0.25f, 0.125f, 0.75f};
    auto& data = seat.sceneObject().AddComponent<LightMapData>();
    data.GetInfo();
    EXPECT_EQ(data.m_RendererInfo.renderer, &seat);
    EXPECT_EQ(data.m_RendererInfo.lightmapIndex, 3);
    EXPECT_EQ(data.m_RendererInfo.lightmapOffsetScale, (Vector4{0.5f, 0.25f, 0.125f, 0.75f}));
}

// With no renderer beside it, GetInfo empties the reference and keeps the stored 7 and (1, 2, 3,
// 4). Whoever reads the record must therefore check `renderer` before using the numbers.
TEST(LightMapDataTest, WithoutARendererOnlyTheRendererIsCleared) {
    EffectsWorld world;
    world.load(R"({"objects": [
        {"name": "Seat", "components": [{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer"}]},
        {"name": "Marker", "components": [{"type": "LightMapData",
            "m_RendererInfo": {"renderer": "Seat", "lightmapIndex": 7, "lightmapOffsetScale": [1, 2, 3, 4]}}]}]})");
    auto& data = *SceneObject::Find("Marker")->GetComponent<LightMapData>();
    ASSERT_TRUE(data.m_RendererInfo.renderer) << "the stored record names the seat";

    // Found by name in the type registry, so the test also fails when the method is not
    // registered.
    const MethodInfo* getInfo = TypeRegistry::Global().Of<LightMapData>()->FindMethod("GetInfo");
    ASSERT_NE(getInfo, nullptr);
    getInfo->invoke(data, EventArgument{});
    EXPECT_FALSE(data.m_RendererInfo.renderer);
    EXPECT_EQ(data.m_RendererInfo.lightmapIndex, 7);
    EXPECT_EQ(data.m_RendererInfo.lightmapOffsetScale, (Vector4{1, 2, 3, 4}));
}

TEST(LightMapDataTest, TheRecordFromSceneDataPicksTheLightmapTheRendererIsDrawnWith) {
    EffectsWorld world;
    TempFolder folder;
    std::vector<std::string> paths;
    // Both images are plain white, so the checks below tell them apart by asset and not by
    // content.
    for (const char* name : {"window", "aisle"}) {
        Texture2D image(2, 2);
        image.Fill(Color::white());
        paths.push_back(folder.write(std::string(name) + ".png", image.EncodeToPNG()));
    }
    // Stops inside the open MeshRenderer object; each seat below adds its lightmap fields and
    // closes the brace.
    const std::string seat =
        R"({"type": "MeshFilter", "primitive": "Cube"}, {"type": "LightMapData"}, {"type": "MeshRenderer", )";
    world.load(R"({"objects": [
        {"name": "Settings", "components": [{"type": "SceneRenderSettings",
                                             "lightmaps": [")" + paths[0] + R"(", ")" + paths[1] + R"("]}]},
        {"name": "Viewer", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        {"name": "Window seat", "components": [)" + seat + R"("lightmapIndex": 0, "lightmapScaleOffset": [0.5, 0.5, 0, 0]}]},
        {"name": "Aisle seat", "transform": {"position": [2, 0, 0]},
         "components": [)" + seat + R"("lightmapIndex": 1, "lightmapScaleOffset": [0.5, 0.5, 0.5, 0.5]}]}]})");
    world.step();

    const MethodInfo* getInfo = TypeRegistry::Global().Of<LightMapData>()->FindMethod("GetInfo");
    ASSERT_NE(getInfo, nullptr);
    const Camera& viewer = *SceneObject::Find("Viewer")->GetComponent<Camera>();
    struct Case {
        const char* seat;
        // An index both into `paths` and into the back end's list of lightmaps.
        size_t lightmap;
        Vector4 placement;
    };
    const Case cases[] = {{"Window seat", 0, {0.5f, 0.5f, 0, 0}}, {"Aisle seat", 1, {0.5f, 0.5f, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        auto& data = *SceneObject::Find(c.seat)->GetComponent<LightMapData>();
        getInfo->invoke(data, EventArgument{});
        const Renderer& renderer = *data.m_RendererInfo.renderer;
        EXPECT_EQ(world.renders().CountDraws(viewer, renderer), 1);
        EXPECT_EQ(data.m_RendererInfo.lightmapOffsetScale, c.placement);
        // For the aisle seat the recorded index is 1, so this has to be the very texture object
        // loaded from paths[1], and also entry 1 of the back end's list.
        const Texture2D* picked = LightmapSettings::Lightmap(data.m_RendererInfo.lightmapIndex);
        ASSERT_NE(picked, nullptr);
        SceneErrors errors;
        EXPECT_EQ(picked, AssetStore::Global().Load<Texture2D>(paths[c.lightmap], errors)) << "by the recorded index";
        EXPECT_EQ(world.renders().lightmaps().at(c.lightmap), picked) << "the list the back end draws with";
    }
}

}  // namespace
