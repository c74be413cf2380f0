/*
 * Checks the camera's conversions between world, viewport and screen, the choice of the main
 * camera, and rendering into a texture. Most tests build a RenderWorld, place a camera and set its
 * aspect to 1, so that expected positions follow from kEdge alone. Viewport points run from 0 to 1
 * from the bottom left, and their z is the distance along the camera's forward axis. Screen size
 * and the active render texture are global, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderWorld.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Screen.h"
#include "platform/render/Texture2D.h"

namespace {

// Compares by component with an absolute tolerance, since the trigonometry in the matrices leaves
// small rounding errors; "what" names the failing case.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// With a 60° vertical view and a square aspect, the view's edge at distance 10 lies
// 10 × tan 30° off the axis.
const float kEdge = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);

/// Sets the screen size for one test and puts the default back.
struct ScreenSize {
    ScreenSize(int width, int height) { Screen::SetSize(width, height); }
    // The destructor also runs when a failed ASSERT leaves the test early, so the next test does
    // not inherit the size.
    ~ScreenSize() { Screen::SetSize(1920, 1080); }
};

struct ViewportCase {
    const char* what;
    Vector3 world;
    Vector3 viewport;
};

// A point halfway to the left edge moves half of the 0.5 between centre and edge: 0.5 - 0.25 =
// 0.25. Behind the camera the distance turns negative, while a point on the axis stays at the
// centre.
TEST(CameraTest, WorldToViewportPointFromTheBottomLeftWithForwardDistance) {
    RenderWorld world;
    Camera& camera = world.camera("Eye");
    camera.SetAspect(1.0f);
    const ViewportCase cases[] = {
        {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"left edge", {-kEdge, 0, 10}, {0, 0.5f, 10}},
        {"right edge", {kEdge, 0, 10}, {1, 0.5f, 10}},
        {"top edge", {0, kEdge, 10}, {0.5f, 1, 10}},
        {"bottom-left corner", {-kEdge, -kEdge, 10}, {0, 0, 10}},
        {"halfway left and up", {-kEdge / 2, kEdge / 2, 10}, {0.25f, 0.75f, 10}},
        {"behind: negative distance", {0, 0, -5}, {0.5f, 0.5f, -5}},
    };
    for (const ViewportCase& c : cases) ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, c.what);
}

TEST(CameraTest, ATurnedAndMovedCameraMeasuresFromItsOwnPose) {
    RenderWorld world;
    // Turned 90° to the right: forward is +x, right is −z.
    Camera& camera = world.camera("Eye", {1, 2, 3}, {0, 90, 0});
    camera.SetAspect(1.0f);
    ExpectNear(camera.WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10}, "ahead");
    // With right being −z, left is +z, so adding kEdge to z lands on the left edge, viewport x =
    // 0.
    ExpectNear(camera.WorldToViewportPoint({11, 2, 3 + kEdge}), {0, 0.5f, 10}, "left");
    ExpectNear(camera.WorldToViewportPoint({11, 2 + kEdge, 3}), {0.5f, 1, 10}, "up");

    ScreenSize screen(800, 600);
    // Drops the fixed aspect of 1 so that the camera follows the screen again. The point straight
    // ahead then lies at 0.5 × 800 and 0.5 × 600.
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);
    ExpectNear(camera.WorldToScreenPoint({11, 2, 3}), {400, 300, 10}, "screen centre");
}

TEST(CameraTest, RaysStartOnTheNearPlaneAndRunThroughThePoint) {
    RenderWorld world;
    Camera& camera = world.camera("Eye", {0, 1, 0});
    camera.SetAspect(1.0f);

    Ray centre = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    // The eye is at (0, 1, 0) and the ray begins 0.3 ahead of it, at the near distance of a new
    // camera, not at the eye.
    ExpectNear(centre.origin, {0, 1, 0.3f}, "centre origin");
    ExpectNear(centre.direction, {0, 0, 1}, "centre direction");

    Ray edge = camera.ViewportPointToRay({1, 0.5f, 0});
    // The ray passes through the point on the right edge at distance 10, which is (kEdge, 0, 10)
    // from the eye; the height of the eye cancels out.
    ExpectNear(edge.direction, Vector3{kEdge, 0, 10}.normalized(), "right edge direction");

    // Pixel x = width corresponds to viewport x = 1 and half the height to 0.5, so the same ray
    // must come out whatever the screen size.
    Ray fromScreen = camera.ScreenPointToRay({static_cast<float>(Screen::width()), Screen::height() / 2.0f, 0});
    ExpectNear(fromScreen.direction, edge.direction, "screen right edge");

    Vector3 back = camera.ViewportToWorldPoint({0.25f, 0.75f, 7});
    ExpectNear(camera.WorldToViewportPoint(back), {0.25f, 0.75f, 7}, "viewport round trip");
}

// The main camera is looked up anew on each call: disabling the component or deactivating its
// object hands the role on at once, and with no tagged candidate left the result is null, although
// an untagged camera is still running.
TEST(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
    RenderWorld world;
    Camera& untagged = world.camera("Plain");
    Camera& first = world.camera("First");
    Camera& second = world.camera("Second");
    first.sceneObject().tag = second.sceneObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged}));
}

TEST(CameraTest, CopyFromTakesSettingsPoseAndLayer) {
    RenderWorld world;
    Camera& source = world.camera("Source", {1, 2, 3}, {10, 20, 0});
    source.fieldOfView = 45;
    // Bit 5 selects layer 5 for drawing, while the camera's own object goes on layer 6, so a
    // mix-up of the two settings would be noticed.
    source.cullingMask = 1 << 5;
    source.clearFlags = CameraClearFlags::SolidColor;
    source.SetAspect(2.0f);
    source.sceneObject().layer = 6;
    Camera& copy = world.camera("Copy");

    copy.CopyFrom(source);

    EXPECT_EQ(copy.fieldOfView, 45);
    EXPECT_EQ(copy.cullingMask, 1 << 5);
    EXPECT_EQ(copy.clearFlags, CameraClearFlags::SolidColor);
    // The projection matrix depends on both field of view and aspect, and the view matrix on
    // position and rotation, so two comparisons cover what is not checked by name.
    EXPECT_EQ(copy.projectionMatrix(), source.projectionMatrix());
    EXPECT_EQ(copy.worldToCameraMatrix(), source.worldToCameraMatrix());
    EXPECT_EQ(copy.sceneObject().layer, 6);
}

TEST(CameraTest, ExplicitMatricesStayUntilReset) {
    RenderWorld world;
    Camera& camera = world.camera("Eye");
    const Matrix4x4 fromTransform = camera.worldToCameraMatrix();
    camera.SetWorldToCameraMatrix(Matrix4x4::Translate({0, 0, -3}));
    camera.transform().SetPosition({5, 5, 5});
    EXPECT_EQ(camera.worldToCameraMatrix(), Matrix4x4::Translate({0, 0, -3}));
    camera.ResetWorldToCameraMatrix();
    // The camera has moved from the origin to (5, 5, 5) meanwhile, so a matrix equal to the first
    // one would mean the move was lost.
    EXPECT_NE(camera.worldToCameraMatrix(), fromTransform) << "follows the transform again";
    ExpectNear(camera.worldToCameraMatrix().MultiplyPoint3x4({5, 5, 6}), {0, 0, -1}, "one ahead is −z in view space");
}

TEST(CameraTest, ACameraWithATargetTextureRendersIntoItsPixels) {
    RenderWorld world;
    Camera& camera = world.camera("Eye");
    RenderTexture& target = AssetStore::Global().Create<RenderTexture>(8, 4, 16);
    camera.targetTexture = Ref<RenderTexture>(target);
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {1, 0, 0, 1};
    EXPECT_EQ(camera.pixelWidth(), 8);
    // The aspect comes from the target, 8 / 4 = 2, and not from the screen.
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);

    world.step();
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(target.renderCount(), 1u);

    Texture2D& copy = AssetStore::Global().Create<Texture2D>(8, 4, TextureFormat::RGBA32);
    RenderTexture::SetActive(&target);
    // Copies the 4 × 2 block starting at (2, 1) of the active target to the corner (0, 0). In the
    // copy it covers x 0 to 3 and y 0 to 1, so (3, 1) is its last pixel and (4, 0) the first one
    // beyond it.
    copy.ReadPixels({2, 1, 4, 2}, 0, 0);
    // The active target is global state and would otherwise still point to this texture in later
    // tests.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(copy.GetPixel(3, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(copy.GetPixel(4, 0), (Color{0, 0, 0, 0})) << "outside the copied rectangle";
}

}  // namespace
