/*
 * Draws small scenes offscreen and compares single pixels with colours worked out by hand,
 * covering the sky, depth, clearing and texture placement. A test sets up a camera, materials and
 * shapes, and then Frame() steps the world once and reads the picture back. Changes to a material
 * or camera between two Frame() calls show in the later picture, so one test can run several cases
 * on one scene.
 */
#include <gtest/gtest.h>

#include "GlPictureFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/AssetStore.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "support/TestWorld.h"

namespace {

// These must equal the fixture's default size, which GlPicture uses: the tests choose pixels with
// the constants, while At() computes the index from the window's real width.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// The two skies differ in each channel by far more than the tolerance of Near, so one cannot pass
// for the other.
const Color kTargetSky{0.9f, 0.2f, 0.1f, 1.0f};
const Color kCurrentSky{0.1f, 0.3f, 0.8f, 1.0f};

class GlPicture : public GlPictureFixture {
protected:
    // Each call creates two new single-colour cubemaps and a new material, so a caller may replace
    // a texture without touching another sky.
    Material& SkyMaterial(float blend) {
        auto& target = AssetStore::Global().Create<Cubemap>(4, kTargetSky);
        auto& current = AssetStore::Global().Create<Cubemap>(4, kCurrentSky);
        auto& sky = AssetStore::Global().Create<Material>(Shader::Find("Skybox/Blend"));
        sky.SetTexture("_TargetSkybox", &target);
        sky.SetTexture("_CurrentSkybox", &current);
        sky.SetFloat("_Blend", blend);
        return sky;
    }
};

TEST_F(GlPicture, TheSkyShowsTheTargetCubemapAtBlendZeroAndTheCurrentOneAtBlendOne) {
    struct Case {
        float blend;
        Color expected;
    };
    // Comes to (0.5, 0.25, 0.45), for example (0.9 + 0.1) / 2 for red.
    const Color halfway{(kTargetSky.r + kCurrentSky.r) / 2, (kTargetSky.g + kCurrentSky.g) / 2,
                        (kTargetSky.b + kCurrentSky.b) / 2, 1};
    AddCamera(CameraClearFlags::Skybox);
    for (const Case& c : {Case{0.0f, kTargetSky}, Case{1.0f, kCurrentSky}, Case{0.5f, halfway}}) {
        RenderSettings::SetSkybox(&SkyMaterial(c.blend));
        std::vector<Color32> picture = Frame();
        // Corners and centre look in different directions, onto different faces.
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}, {0, kHeight - 1}})
            EXPECT_TRUE(Near(At(picture, x, y), c.expected)) << "blend " << c.blend << " at " << x << ", " << y;
    }
}

TEST_F(GlPicture, ACameraLookingAroundSeesEveryFaceOfTheSky) {
    Cubemap& faces = AssetStore::Global().Create<Cubemap>(2, Color::black());
    // Indexed by the numeric value of CubemapFace, both when the faces are filled and when the
    // expected colour is looked up.
    const Color colours[Cubemap::kFaces] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                            {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    for (int face = 0; face < Cubemap::kFaces; ++face)
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y) faces.SetPixel(static_cast<CubemapFace>(face), x, y, colours[face]);
    faces.Apply();
    // At blend 0 the target cubemap alone is visible, so replacing that one texture is enough.
    Material& sky = SkyMaterial(0.0f);
    sky.SetTexture("_TargetSkybox", &faces);
    RenderSettings::SetSkybox(&sky);
    Camera& camera = AddCamera(CameraClearFlags::Skybox);
    // A cube face spans 90°, so this narrow view stays well inside the face it is turned to.
    camera.fieldOfView = 30.0f;

    struct View {
        Vector3 euler;
        CubemapFace face;
    };
    // Left-handed, y up: yaw 90° looks along +x, pitch −90° looks up.
    for (const View& view : {View{{0, 0, 0}, CubemapFace::PositiveZ}, View{{0, 180, 0}, CubemapFace::NegativeZ},
                             View{{0, 90, 0}, CubemapFace::PositiveX}, View{{0, -90, 0}, CubemapFace::NegativeX},
                             View{{-90, 0, 0}, CubemapFace::PositiveY}, View{{90, 0, 0}, CubemapFace::NegativeY}}) {
        camera.transform().SetRotation(Quaternion::Euler(view.euler.x, view.euler.y, view.euler.z));
        std::vector<Color32> picture = Frame();
        // The centre pixel falls where the four texels of a face meet; they share one colour, so
        // filtering cannot change it.
        EXPECT_TRUE(Near(At(picture, kWidth / 2, kHeight / 2), colours[static_cast<int>(view.face)]))
            << "looking at face " << static_cast<int>(view.face);
    }
}

TEST_F(GlPicture, AMeshInFrontOfTheCameraIsDrawnInItsColourOverTheSky) {
    RenderSettings::SetSkybox(&SkyMaterial(0.0f));
    AddCamera(CameraClearFlags::Skybox);
    auto& red = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Color"));
    red.SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    AddShape(PrimitiveType::Cube, {0, 0, 3}, red);

    std::vector<Color32> picture = Frame();
    EXPECT_TRUE(Near(At(picture, kWidth / 2, kHeight / 2), Color{0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(picture, 0, 0), kTargetSky)) << "the sky around the cube";
    // The sky does not count as a mesh, so the cube is the one mesh drawn.
    EXPECT_EQ(backend_->meshesDrawn(), 1u);
}

// The blue cube at z 2 is created before the red one at z 6. Painting in that order without a
// depth test would leave red in the middle.
TEST_F(GlPicture, TheNearerMeshHidesTheFartherWhateverTheDrawOrder) {
    Camera& camera = AddCamera(CameraClearFlags::SolidColor);
    camera.backgroundColor = Color::black();
    auto& far = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Color"));
    far.SetColor(Color{1, 0, 0, 1});
    auto& near = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Color"));
    near.SetColor(Color{0, 0, 1, 1});
    AddShape(PrimitiveType::Cube, {0, 0, 2}, near);
    AddShape(PrimitiveType::Cube, {0, 0, 6}, far);

    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), Color{0, 0, 1, 1}));
}

TEST_F(GlPicture, ASolidColourCameraClearsToItsBackground) {
    RenderSettings::SetSkybox(&SkyMaterial(0.0f));  // not drawn by such a camera
    Camera& camera = AddCamera(CameraClearFlags::SolidColor);
    // Three different channel values, so that swapped channels would be noticed.
    camera.backgroundColor = Color{0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<Color32> picture = Frame();
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}})
        EXPECT_TRUE(Near(At(picture, x, y), camera.backgroundColor));
}

TEST_F(GlPicture, TheMainTextureIsPlacedByItsOffsetAndScale) {
    Camera& camera = AddCamera(CameraClearFlags::SolidColor);
    camera.backgroundColor = Color::black();
    camera.orthographic = true;
    camera.orthographicSize = 0.5f;  // the unit quad fills the height
    // Two texels: red on the left, green on the right.
    Texture2D& texture = AssetStore::Global().Create<Texture2D>(2, 1);
    texture.SetPixel(0, 0, Color{1, 0, 0, 1});
    texture.SetPixel(1, 0, Color{0, 1, 0, 1});
    // Point filtering keeps the two colours unmixed, and Repeat is needed because some cases below
    // sample outside 0 to 1.
    texture.filterMode = FilterMode::Point;
    texture.wrapMode = TextureWrapMode::Repeat;
    texture.Apply();
    auto& material = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Texture"));
    material.SetMainTexture(&texture);
    AddShape(PrimitiveType::Quad, {0, 0, 1}, material);

    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        Vector2 offset;
        Vector2 scale;
        Color left, right;
    };
    // The picture is one unit high, so the quad is 48 pixels wide and spans x 8 to 56. The samples
    // fall at 20 and 44, which is u 0.25 and 0.75.
    const int quarter = kWidth / 2 - kHeight / 4;  // a quarter of the quad in from its left edge
    const int threeQuarters = kWidth / 2 + kHeight / 4;
    // The sampled coordinate is u × scale + offset, and below 0.5 it is red. Offset 0.5 gives 0.75
    // and 1.25, which wraps to 0.25: green, red. With scale 0.5 as well it gives 0.625 and 0.875:
    // both green. Scale −1 gives −0.25 and −0.75, which wrap to 0.75 and 0.25: green, red.
    for (const Case& c : {Case{{0, 0}, {1, 1}, red, green}, Case{{0.5f, 0}, {1, 1}, green, red},
                          Case{{0.5f, 0}, {0.5f, 1}, green, green}, Case{{0, 0}, {-1, 1}, green, red}}) {
        material.SetTextureOffset("_MainTex", c.offset);
        material.SetTextureScale("_MainTex", c.scale);
        std::vector<Color32> picture = Frame();
        EXPECT_TRUE(Near(At(picture, quarter, kHeight / 2), c.left))
            << "left, offset " << c.offset.x << " scale " << c.scale.x;
        EXPECT_TRUE(Near(At(picture, threeQuarters, kHeight / 2), c.right))
            << "right, offset " << c.offset.x << " scale " << c.scale.x;
    }
}

}  // namespace
