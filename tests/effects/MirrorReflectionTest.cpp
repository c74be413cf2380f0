/*
 * Checks MirrorReflection, which draws the scene again from a mirrored camera into a texture that
 * the mirror's material shows. MirrorScene sets up a viewer and a floor mirror, and its helpers
 * find the reflection cameras by their names. The cameras and the texture come from rendering, so
 * a test steps the world first and then reads the matrices, the material's properties and the
 * records of that frame. The reflection is drawn inside the viewer's own render, so several tests
 * also check that global render state is put back and that everything made is released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EffectsWorld.h"
#include "effects/MirrorReflection.h"
#include "platform/render/FlareLayer.h"
#include "platform/render/GL.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Skybox.h"

namespace {

/// A viewer at (0, 2, −5) looking along +z at a 10 × 10 floor mirror centred on (0, 0, 5).
/// The viewer's projection: 60° vertical field of view, square, near 0.3, far 1000.
struct MirrorScene {
    // The mode is set before the mirror is added, so the component starts in it. The floor has its
    // glass material by then.
    explicit MirrorScene(bool playing = true) {
        world.runtime().playing = playing;
        viewer = &world.camera("Viewer", {0, 2, -5});
        floor = &world.shape("Floor", {0, 0, 5}, PrimitiveType::Plane);
        floor->SetSharedMaterials({&glass});
        mirror = &floor->sceneObject().AddComponent<MirrorReflection>();
    }

    // Rebuilds the name the component gives a reflection camera, from the ids of the mirror and of
    // the camera that looks at it. A change to that name must be made here too, or the lookups
    // find nothing. Without `of` the floor's mirror is meant.
    std::string NameFor(const Camera& camera, const MirrorReflection* of = nullptr) const {
        return "Mirror Refl Camera id" + std::to_string((of ? of : mirror)->GetInstanceID()) + " for " +
               std::to_string(camera.GetInstanceID());
    }
    Camera* ReflectionCameraFor(const Camera& camera, const MirrorReflection* of = nullptr) const {
        SceneObject* object = SceneObject::Find(NameFor(camera, of));
        return object ? object->GetComponent<Camera>() : nullptr;
    }
    // Counts for all mirrors and cameras together, by the start of the name. Objects already
    // marked as destroyed are left out.
    int ReflectionCameraObjects() {
        int count = 0;
        for (const SceneObject* root : world.scene().RootObjects())
            if (root->IsAlive() && root->name().starts_with("Mirror Refl Camera id")) ++count;
        return count;
    }
    Ref<RenderTexture> Texture() const { return glass.GetTexture("_ReflectionTex").As<RenderTexture>(); }
    // The first record of `camera`, or null when it did not render. It points into the back end's
    // records, so the tests ask again after a step.
    const CameraRenderRecord* RenderOf(const Camera& camera) {
        for (const CameraRenderRecord& record : world.renders().renders())
            if (record.camera == &camera) return &record;
        return nullptr;
    }
    bool Reflected(const Camera& reflectionCamera, const Renderer& renderer) {
        return world.renders().CountDraws(reflectionCamera, renderer) > 0;
    }

    // Members are initialised in this order: the world registers the engine's types before the
    // glass material is created, and both exist when the constructor's body runs.
    EffectsWorld world;
    Material& glass = EffectsWorld::material("Glass", "FX/Mirror Reflection");
    Camera* viewer = nullptr;
    MeshRenderer* floor = nullptr;
    MirrorReflection* mirror = nullptr;
};

constexpr double kFocal = 1.7320508075688772;  // 1 / tan(30°)
constexpr double kNear = 0.3, kFar = 1000.0;

// The elements run column by column, so 12 to 14 hold a view matrix's translation. Taking the
// array by reference makes the compiler insist on 16 values.
void ExpectMatrixNear(const Matrix4x4& actual, const double (&expected)[16], double tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Treats `point` as a position, with w = 1, and leaves the division by w to the caller.
Vector4 Apply(const Matrix4x4& m, const Vector3& point) { return m * Vector4{point.x, point.y, point.z, 1.0f}; }

TEST(MirrorReflectionTest, TheReflectionCameraLooksThroughTheMirrorAndClipsAtItsPlane) {
    MirrorScene scene;
    scene.world.step();
    Camera* reflection = scene.ReflectionCameraFor(*scene.viewer);
    ASSERT_NE(reflection, nullptr);

    // Mirrored about y = 0.07 (the plane pushed up by the clip offset): y → 0.14 − y; then the
    // viewer's view: (x, y − 2, −(z + 5)).
    const double view[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, -1.86, -5, 1};
    // For y the two steps give (0.14 − y) − 2 = −y − 1.86, hence −1 in element 5 and −1.86 in
    // element 13.
    ExpectMatrixNear(reflection->worldToCameraMatrix(), view, 1e-5);

    // The clip plane in the reflection's view space: normal (0, −1, 0) through the view
    // point of (0, 0.07, 0), which is (0, −1.93, −5). The near plane becomes that plane:
    // q is the far corner of the clip-space cube opposite it, c the plane scaled by 2 / (plane · q).
    const double p22 = -(kFar + kNear) / (kFar - kNear), p23 = -2.0 * kFar * kNear / (kFar - kNear);
    // The last number is −(normal · point) = −(−1 × −1.93) = −1.93.
    const double plane[4] = {0, -1, 0, -1.93};
    // The corner takes its signs from the plane's x and y: 0 stays 0, and the negative y gives −1
    // / kFocal.
    const double q[4] = {0, -1.0 / kFocal, -1, (1 + p22) / p23};
    const double scale = 2.0 / (plane[0] * q[0] + plane[1] * q[1] + plane[2] * q[2] + plane[3] * q[3]);
    // Only the depth row, elements 2, 6, 10 and 14, differs from the viewer's projection. It is c
    // minus the last row (0, 0, −1, 0), which is where the + 1 in element 10 comes from.
    const double projection[16] = {kFocal, 0, plane[0] * scale, 0,  0, kFocal, plane[1] * scale, 0,
                                   0,      0, plane[2] * scale + 1, -1, 0, 0,   plane[3] * scale, 0};
    ExpectMatrixNear(reflection->projectionMatrix(), projection, 1e-4);

    // What that means: points on the clipping plane lie on the near plane of the reflection.
    const Matrix4x4 worldToClip = reflection->projectionMatrix() * reflection->worldToCameraMatrix();
    for (const Vector3& onPlane : {Vector3{1, 0.07f, 6}, Vector3{-2, 0.07f, 9}}) {
        const Vector4 clip = Apply(worldToClip, onPlane);
        EXPECT_NEAR(clip.z / clip.w, -1.0, 1e-3);
    }
    EXPECT_EQ(reflection->transform().position(), scene.viewer->transform().position())
        << "the reflection camera is put back where the viewer stands";
}

TEST(MirrorReflectionTest, TheMirrorMaterialsGetTheTextureAndTheProjectionIntoIt) {
    MirrorScene scene;
    Material& plain = EffectsWorld::material("Frame", "Unlit/Color");
    // The empty slot lies between two real ones, so the component has to get past it for the last
    // material to receive its matrix.
    scene.floor->SetSharedMaterials({&scene.glass, nullptr, &plain});
    scene.floor->transform().SetEulerAngles({0, 90, 0});
    // With this scale applied, the point tested below would land at (2, 0, 7) instead of (1, 0, 6)
    // and w would be 12. The expected 11 shows that the matrix leaves the scale out.
    scene.floor->transform().SetLocalScale({2, 1, 2});
    scene.world.step(2);

    ASSERT_TRUE(scene.Texture());
    EXPECT_FALSE(plain.GetTexture("_ReflectionTex")) << "only materials that have the property get the texture";
    Camera* reflection = scene.ReflectionCameraFor(*scene.viewer);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(scene.world.renders().CountRenders(*reflection), 1) << "an empty slot does not stop later reflections";

    // The unscaled local point (−1, 0, 1) of the mirror, turned 90° about y, is the world
    // point (1, 0, 6): 11 in front of the viewer, 1 right and 2 down.
    const Matrix4x4 projected = scene.glass.GetMatrix("_ProjMatrix");
    EXPECT_EQ(plain.GetMatrix("_ProjMatrix"), projected);
    const Vector4 uv = Apply(projected, {-1, 0, 1});
    EXPECT_NEAR(uv.w, 11.0, 1e-4);
    // Halving and adding a half turns the range −1 to 1 into texture coordinates from 0 to 1: x
    // goes from 0.157 to 0.579, and y from −0.315 to 0.343.
    EXPECT_NEAR(uv.x / uv.w, (kFocal * 1 / 11 + 1) / 2, 1e-5);
    EXPECT_NEAR(uv.y / uv.w, (kFocal * -2 / 11 + 1) / 2, 1e-5);
    // The viewer's depth for a view-space z of −11, divided by w = 11; the next line maps it to 0
    // to 1 in the same way.
    const double depth = (-11 * (kFar + kNear) / (kNear - kFar) + 2 * kFar * kNear / (kNear - kFar)) / 11;
    EXPECT_NEAR(uv.z / uv.w, (depth + 1) / 2, 1e-4);
}

// The pixel light count and the culling direction are global, so what the reflection changes would
// reach the viewer's own draws if it were not put back.
TEST(MirrorReflectionTest, TheReflectionRendersWithoutPixelLightsAndWithInvertedCulling) {
    MirrorScene scene;
    Material& sky = EffectsWorld::material("Sky", "Skybox/Cubemap");
    scene.viewer->sceneObject().AddComponent<Skybox>().material = &sky;
    scene.viewer->backgroundColor = Color::green();
    scene.viewer->fieldOfView = 50.0f;
    const MeshRenderer& box = scene.world.shape("Box", {0, 1, 8});
    // Not 0, so that the drop during the reflection and the return afterwards can both be seen.
    QualitySettings::SetPixelLightCount(4);
    scene.world.step();

    Camera* reflection = scene.ReflectionCameraFor(*scene.viewer);
    ASSERT_NE(reflection, nullptr);
    const CameraRenderRecord* render = scene.RenderOf(*reflection);
    ASSERT_NE(render, nullptr);
    // One level deep means that it was drawn while another camera, the viewer, was rendering.
    EXPECT_EQ(render->nesting, 1);
    EXPECT_EQ(render->pixelLightCount, 0);
    EXPECT_TRUE(render->invertCulling);
    EXPECT_EQ(render->target, scene.Texture());
    EXPECT_EQ(QualitySettings::pixelLightCount(), 4) << "restored after the reflection";
    EXPECT_FALSE(GL::invertCulling());
    for (const DrawRecord* draw : scene.world.renders().DrawsOf(*scene.viewer)) EXPECT_FALSE(draw->invertCulling);
    EXPECT_TRUE(scene.Reflected(*reflection, box));

    EXPECT_FALSE(reflection->enabled()) << "it draws only when the mirror asks";
    EXPECT_EQ(reflection->backgroundColor, Color::green());
    EXPECT_FLOAT_EQ(reflection->fieldOfView, 50.0f);
    ASSERT_NE(reflection->GetComponent<Skybox>(), nullptr);
    EXPECT_EQ(reflection->GetComponent<Skybox>()->material, &sky);
    EXPECT_NE(reflection->GetComponent<FlareLayer>(), nullptr);

    // With the switch off, the reflection renders with the global count of 4.
    scene.mirror->m_DisablePixelLights = false;
    scene.world.step();
    EXPECT_EQ(scene.RenderOf(*reflection)->pixelLightCount, 4);
}

// Above and Water stand at the same height and depth, so only the layer can keep Water out, and
// Below is on a reflected layer, so only the clip plane can.
TEST(MirrorReflectionTest, OnlyWhatLiesInFrontOfTheMirrorAndOutsideLayer4IsReflected) {
    struct Case {
        int reflectLayers;
        int cullingMask;
    };
    // Bit 4 is always taken out of the mask: −1 without 16 is −17, and 1 + 16 becomes 1. The
    // second case shows that asking for layer 4 does not bring it back.
    for (const Case& c : {Case{-1, -17}, Case{(1 << 0) | (1 << 4), 1 << 0}}) {
        SCOPED_TRACE(c.reflectLayers);
        MirrorScene scene;
        scene.mirror->m_ReflectLayers = c.reflectLayers;
        const MeshRenderer& above = scene.world.shape("Above", {0, 1, 8});
        const MeshRenderer& below = scene.world.shape("Below", {0, -3, 8});
        MeshRenderer& water = scene.world.shape("Water", {2, 1, 8});
        water.sceneObject().layer = 4;
        scene.world.step();

        Camera* reflection = scene.ReflectionCameraFor(*scene.viewer);
        ASSERT_NE(reflection, nullptr);
        EXPECT_EQ(scene.RenderOf(*reflection)->cullingMask, c.cullingMask);
        EXPECT_TRUE(scene.Reflected(*reflection, above));
        EXPECT_FALSE(scene.Reflected(*reflection, below)) << "behind the mirror plane";
        EXPECT_FALSE(scene.Reflected(*reflection, water));
        EXPECT_EQ(scene.world.renders().CountDraws(*scene.viewer, water), 1);
    }
}

TEST(MirrorReflectionTest, EachCameraGetsItsOwnReflectionCameraDrawingIntoTheOneTexture) {
    MirrorScene scene;
    Camera& side = scene.world.camera("Side", {3, 2, -5});
    // Three frames, so that a camera made anew in each of them would show in the count below.
    scene.world.step(3);

    Camera* forViewer = scene.ReflectionCameraFor(*scene.viewer);
    Camera* forSide = scene.ReflectionCameraFor(side);
    ASSERT_NE(forViewer, nullptr);
    ASSERT_NE(forSide, nullptr);
    EXPECT_EQ(scene.ReflectionCameraObjects(), 2) << "made once, kept over frames";
    EXPECT_EQ(scene.world.renders().CountRenders(*forViewer), 1);
    EXPECT_EQ(scene.world.renders().CountRenders(side), 1);
    EXPECT_EQ(scene.RenderOf(*forViewer)->target, scene.Texture());
    EXPECT_EQ(scene.RenderOf(*forSide)->target, scene.Texture());
    // Only the viewer and the side camera are listed; the reflection cameras are disabled.
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    // A rendering camera that is gone takes its reflection camera with it.
    Ref<Camera> orphan(forSide);
    Object::DestroyImmediate(&side.sceneObject());
    // The reflection camera of a destroyed camera is cleared away by the next frame, while the
    // viewer's stays the same object.
    scene.world.step();
    EXPECT_FALSE(orphan);
    EXPECT_EQ(scene.ReflectionCameraFor(*scene.viewer), forViewer);
    EXPECT_EQ(scene.ReflectionCameraObjects(), 1);
}

TEST(MirrorReflectionTest, TheTextureIsMadeForTheMirrorAndRemadeWhenTheSizeChanges) {
    MirrorScene scene;
    scene.world.step();
    // Held as a Ref because it turns empty when the texture is destroyed, which is checked below.
    Ref<RenderTexture> first = scene.Texture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "__MirrorReflection" + std::to_string(scene.mirror->GetInstanceID()));
    EXPECT_EQ(first->width(), 256);
    EXPECT_EQ(first->height(), 256);
    EXPECT_EQ(first->depth(), 16);
    EXPECT_TRUE(first->isPowerOfTwo);
    EXPECT_EQ(first->hideFlags, HideFlags::DontSave);

    const size_t created = AssetStore::Global().CreatedCount();
    scene.world.step();
    EXPECT_EQ(scene.Texture(), first) << "the same size keeps the texture";
    // Nothing happens on the assignment itself; the next render notices the new size and replaces
    // the texture.
    scene.mirror->m_TextureSize = 512;
    scene.world.step();
    Ref<RenderTexture> second = scene.Texture();
    ASSERT_TRUE(second);
    EXPECT_FALSE(first) << "the old texture is destroyed";
    EXPECT_EQ(second->width(), 512);
    EXPECT_EQ(second->height(), 512);
    EXPECT_EQ(scene.RenderOf(*scene.ReflectionCameraFor(*scene.viewer))->target, second);
    // One texture was made and one destroyed, so the count is back where it was. A higher number
    // would mean that the old one had leaked.
    EXPECT_EQ(AssetStore::Global().CreatedCount(), created);
}

// The floor's reflection camera sees the tray, which is a mirror too. Without a stop, the tray
// would answer with a reflection for that camera, and so on.
TEST(MirrorReflectionTest, AMirrorSeenInAMirrorDoesNotReflectAgain) {
    MirrorScene scene;
    MeshRenderer& tray = scene.world.shape("Tray", {0, 1, 9}, PrimitiveType::Plane);
    tray.transform().SetLocalScale({0.2f, 1, 0.2f});
    tray.SetSharedMaterials({&EffectsWorld::material("Tray Glass", "FX/Mirror Reflection")});
    const auto& trayMirror = tray.sceneObject().AddComponent<MirrorReflection>();
    // In the second frame the reflection cameras already exist, and they must not be given
    // reflection cameras of their own.
    scene.world.step(2);

    Camera* floorReflection = scene.ReflectionCameraFor(*scene.viewer);
    Camera* trayReflection = scene.ReflectionCameraFor(*scene.viewer, &trayMirror);
    ASSERT_NE(floorReflection, nullptr);
    ASSERT_NE(trayReflection, nullptr);
    EXPECT_TRUE(scene.Reflected(*floorReflection, tray)) << "the tray is seen in the floor";
    EXPECT_EQ(scene.ReflectionCameraObjects(), 2) << "none for a reflection camera";
    // The viewer's own render and one reflection for each of the two mirrors.
    EXPECT_EQ(scene.world.renders().renders().size(), 3u);
    for (const CameraRenderRecord& render : scene.world.renders().renders()) EXPECT_LE(render.nesting, 1);
}

TEST(MirrorReflectionTest, DisablingReleasesTheCamerasAndTheTexture) {
    // Run in both modes, because the release has to be immediate in each: the checks follow
    // SetEnabled(false) without a step in between.
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "playing" : "editing");
        MirrorScene scene(playing);
        Camera& side = scene.world.camera("Side", {3, 2, -5});
        const size_t before = AssetStore::Global().CreatedCount();
        scene.world.step();
        Ref<Camera> forViewer(scene.ReflectionCameraFor(*scene.viewer));
        Ref<Camera> forSide(scene.ReflectionCameraFor(side));
        Ref<RenderTexture> texture = scene.Texture();
        ASSERT_TRUE(forViewer);
        ASSERT_TRUE(forSide);
        ASSERT_TRUE(texture);
        // Two cameras but one asset more: they share the texture, and the reflection cameras are
        // scene objects, which this count leaves out.
        EXPECT_EQ(AssetStore::Global().CreatedCount(), before + 1);

        scene.mirror->SetEnabled(false);
        EXPECT_FALSE(forViewer);
        EXPECT_FALSE(forSide);
        EXPECT_FALSE(texture);
        EXPECT_EQ(scene.ReflectionCameraObjects(), 0);
        EXPECT_EQ(AssetStore::Global().CreatedCount(), before);
        scene.world.step();
        // These two renders are the viewer's and the side camera's own.
        EXPECT_EQ(scene.world.renders().renders().size(), 2u) << "a disabled mirror reflects nothing";
        EXPECT_EQ(AssetStore::Global().CreatedCount(), before);

        // Enabling again has to start from nothing, as everything was released: after one step
        // both cameras and the one texture are back.
        scene.mirror->SetEnabled(true);
        scene.world.step();
        EXPECT_EQ(scene.ReflectionCameraObjects(), 2);
        EXPECT_TRUE(scene.Texture());
        EXPECT_EQ(AssetStore::Global().CreatedCount(), before + 1);
    }
}

}  // namespace
