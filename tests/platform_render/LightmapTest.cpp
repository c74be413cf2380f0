/*
 * Follows a scene's list of lightmap images from the JSON to LightmapSettings and on to the render
 * back end. The fixture writes two small images, SettingsScene wraps a piece of JSON into a scene,
 * and Loaded fetches an image by path for pointer comparison. The tests cover replacing the back
 * end or the scene, destroying a texture, and errors in the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderWorld.h"
#include "platform/core/AssetStore.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Texture2D.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> PngOf(const Color& colour) {
    Texture2D image(2, 2);
    image.Fill(colour);
    return image.EncodeToPNG();
}

// The argument is pasted in as raw JSON, brackets included, so that a test can also pass something
// that is not a list.
std::string SettingsScene(const std::string& lightmaps) {
    return R"({"objects": [{"name": "Settings", "components": [{"type": "SceneRenderSettings", "lightmaps": )" +
           lightmaps + R"(}]}]})";
}

class LightmapTest : public ::testing::Test {
protected:
    RenderWorld world;
    TempFolder folder;
    // These two initialisers write files through folder, so they must stay declared after it:
    // members are initialised in declaration order.
    const std::string window = folder.write("window.png", PngOf(Color::white()));
    const std::string aisle = folder.write("aisle.png", PngOf(Color{0.5f, 0.4f, 0.3f, 1}));

    // Relies on the store's cache by path: after a scene has loaded the image, this returns the
    // scene's own texture object. Errors are dropped, so a failed load shows up as null.
    Texture2D* Loaded(const std::string& path) {
        SceneErrors errors;
        return AssetStore::Global().Load<Texture2D>(path, errors);
    }
};

TEST_F(LightmapTest, TheScenesLightmapListLoadsAndReachesTheBackEnd) {
    EXPECT_TRUE(LightmapSettings::lightmaps().empty()) << "a fresh runtime has no lightmaps";
    world.load(SettingsScene(R"([")" + window + R"(", ")" + aisle + R"("])"));

    const std::vector<Ref<Texture2D>> lightmaps = LightmapSettings::lightmaps();
    ASSERT_EQ(lightmaps.size(), 2u);
    EXPECT_EQ(lightmaps[0], Loaded(window));
    EXPECT_EQ(lightmaps[1], Loaded(aisle));
    EXPECT_NEAR(lightmaps[1]->GetPixel(1, 1).g, 0.4f, 1.0f / 255);
    EXPECT_EQ(LightmapSettings::Lightmap(1), Loaded(aisle));
    // With two lightmaps, -1 and 2 are the nearest indices outside on either side; both must give
    // null, not an out-of-range access.
    for (int outside : {-1, 2}) EXPECT_EQ(LightmapSettings::Lightmap(outside), nullptr) << "index " << outside;

    EXPECT_EQ(world.backend().lightmaps(), lightmaps) << "the back end is told at once";
    world.step(2);
    EXPECT_EQ(world.backend().lightmaps(), lightmaps) << "and keeps them from frame to frame";
    RenderService& render = world.runtime().Service<RenderService>();
    // The service takes ownership of the new back end, so the old one must not be used from here
    // on; the next line therefore asks the world for the current one.
    render.SetBackend(std::make_unique<HeadlessRenderBackend>());
    EXPECT_EQ(world.backend().lightmaps(), lightmaps) << "a back end set later gets them too";

    // The next scene brings its own list, here none.
    world.load(R"({"objects": [{"name": "Other", "components": [{"type": "SceneRenderSettings"}]}]})");
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
    EXPECT_TRUE(world.backend().lightmaps().empty());
}

TEST_F(LightmapTest, ADestroyedLightmapIsNoLongerHandedOut) {
    world.load(SettingsScene(R"([")" + window + R"("])"));
    ASSERT_NE(LightmapSettings::Lightmap(0), nullptr);
    Object::DestroyImmediate(LightmapSettings::Lightmap(0));
    EXPECT_EQ(LightmapSettings::Lightmap(0), nullptr);
}

TEST_F(LightmapTest, ABadLightmapListIsReportedAtItsPlace) {
    const std::string material = folder.write("seat.mat.json", R"({"shader": "Standard"})");
    struct Case {
        std::string list;
        // The part of the place that follows "/lightmaps": empty for the list as a whole, "/1" for
        // its second entry.
        std::string place;
    };
    const std::vector<Case> cases = {
        {R"(")" + window + R"(")", ""},               // one path, not a list
        {R"([")" + window + R"(", 3])", "/1"},         // not a path
        {R"([")" + folder.write("gone.txt", "") + R"("])", "/0"},  // not an image
        {R"([")" + window + R"(", "missing.png"])", "/1"},
        {R"([")" + material + R"("])", "/0"},          // an asset, but not a texture
    };
    for (const Case& c : cases) {
        // Adds the list to the message of a failure in this round, since the cases share the same
        // checks.
        SCOPED_TRACE(c.list);
        const SceneErrors errors = TestWorld::errorsOf(SettingsScene(c.list), "cabin.json");
        ASSERT_FALSE(errors.empty());
        // One error at the expected place is enough. Further ones are allowed, as a bad file may
        // also be reported under its own name.
        bool named = false;
        for (const SceneError& error : errors)
            named = named || (error.file == "cabin.json" && error.place == "/objects/0/components/0/lightmaps" + c.place);
        EXPECT_TRUE(named) << errors.front().ToString();
    }
}

}  // namespace
