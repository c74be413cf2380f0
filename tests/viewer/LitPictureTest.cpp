/*
 * Draws lit and lightmapped surfaces and checks their colour at chosen pixels. Without a lightmap,
 * a surface shows its colour times the sum of ambient and direct light; with one, the lightmap
 * takes the place of both. The last test dims the finished picture through the device window's
 * attributes. Ambient light is a global setting, so SetUp gives it a known value before each test.
 */
#include <gtest/gtest.h>

#include "GlPictureFixture.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Transform.h"
#include "platform/device/Activity.h"
#include "platform/device/DeviceBridge.h"
#include "platform/render/Light.h"
#include "platform/render/Texture2D.h"
#include "support/TempFolder.h"

namespace {

/// Lit materials, lightmaps and the screen's brightness.
class LitPicture : public GlPictureFixture {
protected:
    void SetUp() override {
        GlPictureFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // code below would still run on a machine with no context.
        if (IsSkipped()) return;
        RenderSettings::SetAmbientLight(Color{0.1f, 0.1f, 0.1f, 1});
        RenderSettings::SetAmbientIntensity(1.0f);
    }

    // A light shines along its object's +z, so a directional one is aimed by rotation and the
    // position matters for point lights. Intensity and range keep their defaults.
    Light& AddLight(LightType type, const Vector3& position, const Quaternion& rotation, const Color& colour) {
        SceneObject& object = world_->create("Light");
        object.transform().SetPositionAndRotation(position, rotation);
        Light& light = object.AddComponent<Light>();
        light.type = type;
        light.color = colour;
        return light;
    }

    /// A cube turned 45° and seen edge-on: one face left of the middle, turned to −x,
    /// and one right of it, turned to +x (both also towards the camera).
    MeshRenderer& TurnedCube(Material& material) {
        MeshRenderer& cube = AddShape(PrimitiveType::Cube, {0, 0, 3}, material);
        cube.transform().SetRotation(Quaternion::Euler(0, 45, 0));
        return cube;
    }

    // Sum of the three channels, from 0 to 765.
    int Brightness(const Color32& pixel) const { return pixel.r + pixel.g + pixel.b; }
};

TEST_F(LitPicture, TheFaceTurnedToADirectionalLightIsBrighterThanTheFaceTurnedAway) {
    AddCamera(CameraClearFlags::SolidColor);
    TurnedCube(MaterialOf("Standard", Color{0.8f, 0.8f, 0.8f, 1}));
    // The light shines from the left (along +x) onto the cube's left face only.
    AddLight(LightType::Directional, {}, Quaternion::Euler(0, 90, 0), Color::white());
    const std::vector<Color32> picture = Frame();
    // Four pixels either side of the edge that runs down the middle of the picture.
    const Color32 leftFace = At(picture, width() / 2 - 4, height() / 2);
    const Color32 rightFace = At(picture, width() / 2 + 4, height() / 2);
    EXPECT_GT(Brightness(leftFace), Brightness(rightFace) + 150);
    // The face in the shade shows the ambient light only: 0.8 × 0.1.
    EXPECT_TRUE(Near(rightFace, Color{0.08f, 0.08f, 0.08f, 1}, 3));
}

TEST_F(LitPicture, ALightsColourAndIntensityAndAPointLightsRangeReachTheSurface) {
    AddCamera(CameraClearFlags::SolidColor);
    auto& material = MaterialOf("Standard", Color::white());
    AddShape(PrimitiveType::Quad, {0, 0, 3}, material);  // faces the camera
    // Replaces the ambient light from SetUp, so that the expected colours come from the light
    // alone and an unlit quad is black.
    RenderSettings::SetAmbientLight(Color::black());
    Light& light = AddLight(LightType::Directional, {}, Quaternion::identity(), Color{1, 0.5f, 0, 1});
    light.intensity = 0.5f;
    // Shining along +z, from behind the camera onto the quad's front.
    EXPECT_TRUE(Near(At(Frame(), width() / 2, height() / 2), Color{0.5f, 0.25f, 0, 1}, 3));

    // The same light becomes a point light one unit in front of the quad. A range of 0.5 falls
    // short of it and 10 reaches it; the second check sets just a lower bound, so it doesn't fix
    // the falloff.
    light.type = LightType::Point;
    light.intensity = 1.0f;
    light.transform().SetPosition({0, 0, 2});
    light.range = 0.5f;  // ends before the quad
    EXPECT_TRUE(IsBlack(At(Frame(), width() / 2, height() / 2)));
    light.range = 10.0f;
    EXPECT_GT(At(Frame(), width() / 2, height() / 2).r, 100);
}

TEST_F(LitPicture, ALightmappedRendererShowsItsLightmapTimesItsColourWhateverTheLights) {
    AddCamera(CameraClearFlags::SolidColor);
    auto& material = MaterialOf("Standard", Color{1, 0.5f, 1, 1});
    MeshRenderer& quad = AddShape(PrimitiveType::Quad, {0, 0, 3}, material);
    AddLight(LightType::Directional, {}, Quaternion::identity(), Color::white());
    // A lightmap with two texels: the renderer's placement picks the right-hand one.
    Texture2D& lightmap = AssetStore::Global().Create<Texture2D>(2, 1);
    lightmap.SetPixel(0, 0, Color{1, 1, 1, 1});
    lightmap.SetPixel(1, 0, Color{0.5f, 0.2f, 0.6f, 1});
    lightmap.filterMode = FilterMode::Point;
    lightmap.Apply();
    backend_->SetLightmaps({Ref<Texture2D>(lightmap)});
    quad.lightmapIndex = 0;
    // The first two numbers scale and the last two shift: u from 0 to 1 becomes 0.6 to 0.85, which
    // lies wholly in the right-hand texel.
    quad.lightmapScaleOffset = {0.25f, 1, 0.6f, 0};
    // Green is 0.2 × 0.5 = 0.1. Neither the ambient light nor the white lamp adds anything.
    EXPECT_TRUE(Near(At(Frame(), width() / 2, height() / 2), Color{0.5f, 0.1f, 0.6f, 1}));

    quad.lightmapIndex = -1;  // lit by the light again: the colour × (1 + the ambient 0.1)
    // Red and blue would come to 1.1 and are cut off at 1; green is 0.5 × 1.1 = 0.55.
    EXPECT_TRUE(Near(At(Frame(), width() / 2, height() / 2), Color{1, 0.55f, 1, 1}));
}

TEST_F(LitPicture, ALightmappedQuadFromSceneDataShowsItsLightmapTimesItsAlbedo) {
    // Comes before the load, since the scene names its component types as text.
    RegisterPlatformTypes();
    TempFolder folder;
    // Writes an image one pixel high and returns its path for use in the JSON below; texels must
    // hold at least width colours. The images are written first because the material and the scene
    // refer to them by path.
    auto png = [&](const char* name, int width, const std::vector<Color>& texels) {
        Texture2D image(width, 1);
        for (int x = 0; x < width; ++x) image.SetPixel(x, 0, texels[static_cast<size_t>(x)]);
        return folder.write(name, image.EncodeToPNG());
    };
    const Color baked{0.5f, 0.2f, 0.6f, 1};
    // The right half of the lightmap is the quad's; the left half belongs to something else.
    const std::string lightmap = png("lightmap.png", 4, {Color::white(), Color::white(), baked, baked});
    const std::string fabric = png("fabric.png", 1, {Color{1, 1, 0.5f, 1}});
    const std::string material = folder.write("seat.mat.json", R"({"shader": "Standard",
        "properties": {"_Color": [1, 0.5, 1, 1], "_MainTex": ")" + fabric + R"("}})");
    world_->load(R"({"objects": [
        {"name": "Settings", "components": [{"type": "SceneRenderSettings", "lightmaps": [")" + lightmap + R"("]}]},
        {"name": "Camera", "components": [{"type": "Camera", "clearFlags": "SolidColor",
                                           "backgroundColor": [0, 0, 0, 1]}]},
        {"name": "Lamp", "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Seat", "transform": {"position": [0, 0, 3]},
         "components": [{"type": "MeshFilter", "primitive": "Quad"},
                        {"type": "MeshRenderer", "materials": [")" + material + R"("],
                         "lightmapIndex": 0, "lightmapScaleOffset": [0.5, 1, 0.5, 0]}]}]})");

    // The albedo (1, 1, 0.5) × (1, 0.5, 1) lit by the baked (0.5, 0.2, 0.6), not by the lamp.
    EXPECT_TRUE(Near(At(Frame(), width() / 2, height() / 2), Color{0.5f, 0.1f, 0.3f, 1}));
}

TEST_F(LitPicture, TheWindowBrightnessFromTheDeviceBridgeScalesTheWholePicture) {
    AddCamera(CameraClearFlags::SolidColor, Color{0.8f, 0.6f, 0.4f, 1});
    AddShape(PrimitiveType::Cube, {0, 0, 3}, MaterialOf("Unlit/Color", Color{0, 1, 0, 1}));
    // The window belongs to the current activity and not to this test's world, so its attributes
    // carry over from one case to the next.
    Window& window = DeviceBridge::currentActivity().window();
    struct Case {
        float brightness, scale;
    };
    // The case without an override follows brightness 0, so it shows that the picture returns to
    // full and does not keep the last value.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{LayoutParams::kBrightnessOverrideNone, 1.0f},
                          Case{1.0f, 1.0f}}) {
        // The attributes are changed in a local object and handed back with setAttributes before
        // the frame is drawn.
        LayoutParams attributes = window.attributes();
        attributes.screenBrightness = c.brightness;
        window.setAttributes(attributes);
        const std::vector<Color32> picture = Frame();
        // At brightness 0.5 the background (0.8, 0.6, 0.4) becomes (0.4, 0.3, 0.2). Checking
        // background and cube shows that the scaling covers cleared and drawn pixels alike.
        EXPECT_TRUE(Near(At(picture, 0, 0), Color{0.8f * c.scale, 0.6f * c.scale, 0.4f * c.scale, 1}))
            << "background at brightness " << c.brightness;
        EXPECT_TRUE(Near(At(picture, width() / 2, height() / 2), Color{0, c.scale, 0, 1}))
            << "cube at brightness " << c.brightness;
    }
}

}  // namespace
