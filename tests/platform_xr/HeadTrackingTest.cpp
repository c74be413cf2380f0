/*
 * Checks that the simulated device attitude reaches the camera transforms as a head pose, and at
 * which point of the frame it does. A test scripts an attitude, requests a device, steps so that
 * the request is carried out, enables the VR subsystem and steps again to see the pose applied.
 * Helper components compete with the pose by writing the rotation in Update, or record the
 * camera's rotation at the moment of drawing. Together they show that the pose is written after
 * the Updates and before rendering in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/input/DeviceAttitude.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WillRenderObjectHandler.h"
#include "platform/xr/XRService.h"
#include "support/TestWorld.h"

namespace {

/// Sets its object's local rotation in every Update, as the hand-held camera controller
/// does (it holds the camera at identity while the VR subsystem runs).
class RotationHolder : public Component {
public:
    // The value is written anew in every Update, so a test can tell an applied head pose from a
    // rotation that was merely left over.
    Quaternion rotation = Quaternion::identity();

protected:
    void Update() override { transform().SetLocalRotation(rotation); }
};

/// Writes down the rotation of the rendering camera each time it is about to be drawn.
class RenderedRotations : public Component, public WillRenderObjectHandler {
public:
    // One entry is added per draw, so the size tells how often the object was drawn and an empty
    // list means it was not drawn at all.
    std::vector<Quaternion> seen;
    void OnWillRenderObject() override { seen.push_back(Camera::current()->transform().rotation()); }
};

::testing::AssertionResult Turned(const Quaternion& actual, const Quaternion& expected) {
    // Compares by angle with a tolerance of 0.01 degrees, as products of rotations do not come out
    // bit for bit equal; the failure text carries the actual difference.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "off by " << angle << " degrees";
}

class HeadTrackingTest : public ::testing::Test {
protected:
    // The members below are initialised from the world's runtime, so the world has to be declared
    // before them.
    TestWorld world;
    XRService& xr = world.runtime().Service<XRService>();
    ScriptedInput& script = world.runtime().Service<InputService>().Use<ScriptedInput>();
    const Quaternion lookRight = Quaternion::Euler(10, 60, 0);

    Camera& AddCamera(const std::string& name, Transform* parent = nullptr) {
        SceneObject& object = world.create(name);
        // With false the camera keeps its local values instead of its world pose, so it sits at
        // the parent's origin and turns with it.
        if (parent) object.transform().SetParent(parent, false);
        return object.AddComponent<Camera>();
    }

    /// Loads the device at the next frame and enables the subsystem when asked.
    void Use(const std::string& device, bool enable) {
        // A request is carried out only in the next frame. The step must come before SetEnabled,
        // which would otherwise act on the device loaded earlier.
        xr.RequestDevice(device);
        world.step();
        xr.SetEnabled(enable);
    }
};

TEST_F(HeadTrackingTest, EyeCamerasTakeTheHeadPoseOnlyWhileAHeadTrackingDeviceRuns) {
    struct Case {
        std::string device;
        bool enabled;
        bool turned;
    };
    // All rows run in this order on the same camera. The holder writes its -20 degree turn in each
    // Update, so a row without tracking falls back to that even after a row that turned the
    // camera.
    const std::vector<Case> cases = {
        {"cardboard", true, true},
        {"cardboard", false, false},  // loaded for a mode switch, not yet running
        {"", true, false},            // the subsystem runs without a headset
        {"nonsense", true, false},    // no device loaded at all
    };
    Camera& camera = AddCamera("Camera");
    RotationHolder& holder = camera.sceneObject().AddComponent<RotationHolder>();
    holder.rotation = Quaternion::Euler(0, -20, 0);
    script.SetAttitude(DeviceAttitude::FromViewRotation(lookRight));
    for (const Case& c : cases) {
        SCOPED_TRACE("device \"" + c.device + "\", enabled " + std::to_string(c.enabled));
        Use(c.device, c.enabled);
        // Use ends by changing the enabled state, so one more frame is needed for it to show in
        // the camera.
        world.step();
        EXPECT_TRUE(Turned(camera.transform().localRotation(), c.turned ? lookRight : holder.rotation));
    }
}

TEST_F(HeadTrackingTest, OnlyEnabledCamerasThatRenderForAnEyeTurn) {
    Camera& both = AddCamera("Both");
    Camera& right = AddCamera("Right");
    // A camera for a single eye must turn just like one with the default mask, which the camera
    // named Both keeps.
    right.stereoTargetEye = StereoTargetEyeMask::Right;
    Camera& plain = AddCamera("Plain");
    plain.stereoTargetEye = StereoTargetEyeMask::None;
    Camera& off = AddCamera("Off");
    off.SetEnabled(false);
    script.SetAttitude(DeviceAttitude::FromViewRotation(lookRight));
    Use("cardboard", true);
    world.step();

    EXPECT_TRUE(Turned(both.transform().localRotation(), lookRight));
    EXPECT_TRUE(Turned(right.transform().localRotation(), lookRight));
    // Nothing else writes to these two cameras, so an untouched identity proves that the pose was
    // not applied to them.
    EXPECT_EQ(plain.transform().localRotation(), Quaternion::identity()) << "a camera for no eye";
    EXPECT_EQ(off.transform().localRotation(), Quaternion::identity()) << "a disabled camera";
}

TEST_F(HeadTrackingTest, TheHeadPoseOverridesTheUpdatesAndIsInPlaceWhenTheCameraRenders) {
    // The rig turns the whole view; the head turns the camera under it.
    SceneObject& rig = world.create("Rig");
    const Quaternion rigTurn = Quaternion::Euler(0, 90, 0);
    rig.transform().SetRotation(rigTurn);
    Camera& camera = AddCamera("Camera", &rig.transform());
    camera.sceneObject().AddComponent<RotationHolder>();  // identity in every Update

    // The camera's world rotation is the parent's turn times its local one, and the head pose
    // takes the local place.
    const Quaternion view = rigTurn * lookRight;
    SceneObject& target = world.create("Target");
    // Puts the cube five units straight ahead of the turned camera. If the identity from Update
    // were still in place at render time, the camera would look along the rig's direction instead.
    target.transform().SetPosition(view * Vector3{0, 0, 5});
    target.AddComponent<MeshFilter>().primitive = PrimitiveType::Cube;
    target.AddComponent<MeshRenderer>();
    RenderedRotations& rendered = target.AddComponent<RenderedRotations>();

    script.SetAttitude(DeviceAttitude::FromViewRotation(lookRight));
    Use("cardboard", true);
    // Use has run a frame before the subsystem was enabled; draws from that frame must not count.
    rendered.seen.clear();
    world.step(2);
    ASSERT_EQ(rendered.seen.size(), 2u) << "the target where the head looks is drawn in each frame";
    // Checking the rotation at draw time catches a pose that arrives only after rendering, which a
    // look at the transform after the step would miss.
    for (const Quaternion& rotation : rendered.seen) EXPECT_TRUE(Turned(rotation, view));

    const Quaternion lookUp = Quaternion::Euler(-45, 0, 0);
    script.SetAttitude(DeviceAttitude::FromViewRotation(lookUp));
    rendered.seen.clear();
    // A single step is enough on purpose: a pose applied one frame late would still draw the cube
    // here.
    world.step();
    EXPECT_TRUE(rendered.seen.empty()) << "the head looked away from the target in the same frame";
    EXPECT_TRUE(Turned(camera.transform().rotation(), rigTurn * lookUp));
}

TEST_F(HeadTrackingTest, TheCamerasChildrenTurnWithTheHead) {
    Camera& camera = AddCamera("Camera");
    camera.transform().SetPosition({1, 2, 3});
    SceneObject& marker = world.create("Marker");
    marker.transform().SetParent(&camera.transform(), false);
    marker.transform().SetLocalPosition({0, 0, 1.5f});

    script.SetAttitude(DeviceAttitude::FromViewRotation(lookRight));
    Use("cardboard", true);
    world.step();
    // The marker's offset turns with the camera while the camera's own position stays, hence the
    // rotated offset plus {1, 2, 3}.
    const Vector3 ahead = lookRight * Vector3{0, 0, 1.5f} + Vector3{1, 2, 3};
    EXPECT_LT(Vector3::Distance(marker.transform().position(), ahead), 1e-4f);
    // The marker has no local rotation of its own, so its world rotation equals the camera's.
    EXPECT_TRUE(Turned(marker.transform().rotation(), lookRight));
}

}  // namespace
