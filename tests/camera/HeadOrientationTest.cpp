/*
 * Drives camera components through a simulated world one frame at a time and compares rotations,
 * surviving objects and screen brightness with values worked out by hand. A test prepares input or
 * transforms, calls step() so that the components run, and then reads the result; brightness
 * instead passes through a queue that must be flushed. Screen, XRSettings, Input and
 * NerverDieCam::immortalCam are reached as statics, so these tests share more than their fixture
 * members show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "camera/CameraRotationOffset.h"
#include "camera/GyroController.h"
#include "camera/NerverDieCam.h"
#include "camera/SetApplicationBrightnessTo.h"
#include "camera/resetRotation.h"
#include "CameraWorld.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Activity.h"
#include "platform/device/DeviceBridge.h"
#include "platform/input/Input.h"
#include "platform/xr/HeadEmulation.h"
#include "platform/xr/XRSettings.h"

namespace {

// Sine and cosine of 45 degrees: the two non-zero components of a quaternion for a quarter turn,
// which uses half the angle.
const float kHalfRoot2 = std::sqrt(0.5f);

// Members initialise in declaration order, and later ones use earlier ones: the camera needs the
// rig's transform and the controller needs the camera's object. Keep world first.
class GyroControllerTest : public ::testing::Test {
protected:
    CameraWorld world;
    SceneObject& rig = world.create("Rig");
    Camera& camera = world.camera("Main Camera", &rig.transform());
    GyroController& gyro = camera.sceneObject().AddComponent<GyroController>();
    Vector2 finger{500, 500};

    Quaternion cameraRotation() const { return camera.transform().localRotation(); }

    /// A phone turned −90° about the sensor's x axis: the view looks straight ahead
    /// (upside down), so the drag yaw can be read off the forward axis.
    void holdLevel() { world.input().SetAttitude(Quaternion{-kHalfRoot2, 0, 0, kHalfRoot2}); }
    // Valid after holdLevel(), where forward is (−sin d, 0, cos d), so the negated atan2 gives d
    // back: at 10 degrees f is about (−0.17, 0, 0.98). With a flat phone forward points straight
    // down and holds no yaw. Results wrap at ±180.
    float yawFromView() const {
        const Vector3 f = cameraRotation() * Vector3::forward();
        return -std::atan2(f.x, f.z) * 180.0f / 3.14159265358979f;
    }

    // The touch gets a frame of its own, so the first drag() is a move of a finger already down.
    void touch() {
        world.input().AddTouch(0, finger);
        world.step();
    }
    // The finger position is kept between calls, so dx is the movement of this one frame and not a
    // distance from the start.
    void drag(float dx) {
        finger.x += dx;
        world.input().MoveTouch(0, finger);
        world.step();
    }
};

TEST_F(GyroControllerTest, ViewRotationIsDragYawTimesSensorTurnTimesAttitudeTimesRoll) {
    // Axes worked out by hand for R = Y(−d) · X(90) · A · Z(180), d the drag yaw.
    struct Case {
        const char* phone;
        Quaternion attitude;
        Vector3 (*forward)(float d);
        Vector3 (*up)(float d);
    };
    // For the flat phone, Z(180) leaves forward alone and X(90) tips it down to (0, −1, 0), which
    // no yaw can change. Up becomes (0, 0, −1), and Y(−d) turns that into (sin d, 0, −cos d).
    const std::vector<Case> cases = {
        {"flat (identity)", Quaternion{0, 0, 0, 1}, [](float) { return Vector3{0, -1, 0}; },
         [](float d) { return Vector3{std::sin(d), 0, -std::cos(d)}; }},
        {"-90 about x", Quaternion{-kHalfRoot2, 0, 0, kHalfRoot2},
         [](float d) { return Vector3{-std::sin(d), 0, std::cos(d)}; }, [](float) { return Vector3{0, -1, 0}; }},
        {"90 about z", Quaternion{0, 0, kHalfRoot2, kHalfRoot2}, [](float) { return Vector3{0, -1, 0}; },
         [](float d) { return Vector3{std::cos(d), 0, std::sin(d)}; }},
    };
    touch();
    float yaw = 0.0f;
    for (float dx : {0.0f, 50.0f, -125.0f}) {
        if (dx != 0.0f) drag(dx);
        // A pixel is worth 0.2 degrees and the drags add up: 0, then 50 × 0.2 = 10, then 10 − 25 =
        // −15.
        yaw += dx * 0.2f;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.phone) + ", yaw " + std::to_string(yaw));
            world.input().SetAttitude(c.attitude);
            // The finger rests during these frames, so the yaw must stay as it is while the
            // attitude changes.
            world.step();
            ExpectAxes(cameraRotation(), c.forward(Radians(yaw)), c.up(Radians(yaw)));
        }
    }
    EXPECT_TRUE(Input::gyro().enabled());
}

TEST_F(GyroControllerTest, OnlyOneMovingFingerBeyondTheThresholdTurnsTheView) {
    Screen::SetSize(1080, 1920);  // threshold 1080 × 0.002 = 2.16 pixels
    holdLevel();
    touch();
    struct Step {
        float dx;
        float yawAfter;
    };
    // A move under the threshold is dropped, not saved up: 2 then 3 pixels give 3 × 0.2 = 0.6, not
    // 1.0. At the end −2.2 pixels just pass and give −0.44, and 100 more give −0.44 + 20 = 19.56.
    for (Step s : {Step{2.0f, 0.0f}, Step{3.0f, 0.6f}, Step{-2.0f, 0.6f}, Step{-3.0f, 0.0f}, Step{-2.2f, -0.44f},
                   Step{100.0f, 19.56f}}) {
        SCOPED_TRACE(s.dx);
        drag(s.dx);
        EXPECT_NEAR(yawFromView(), s.yawAfter, 1e-3f);
    }

    // Without new movement the last 100 pixels must not be applied again in later frames.
    world.step(3);  // held still
    EXPECT_NEAR(yawFromView(), 19.56f, 1e-3f);

    world.input().AddTouch(1, {900, 900});
    world.step();
    for (int i = 0; i < 3; ++i) {
        // Both fingers move 40 pixels a frame, far over the threshold, so the number of touches is
        // what stops the turn.
        world.input().MoveTouch(1, {900.0f + 40.0f * static_cast<float>(i + 1), 900});
        drag(40.0f);
    }
    EXPECT_NEAR(yawFromView(), 19.56f, 1e-3f) << "two fingers are not a drag";

    // The threshold follows the current width, 3000 × 0.002 = 6, so 5 pixels are now ignored and 7
    // add 1.4 degrees.
    Screen::SetSize(3000, 1000);  // threshold 6 pixels
    world.input().EndTouch(1);
    // This frame lets the lifted finger disappear before the next drag, which must be made with
    // one touch.
    world.step();
    drag(5.0f);
    EXPECT_NEAR(yawFromView(), 19.56f, 1e-3f);
    drag(7.0f);
    EXPECT_NEAR(yawFromView(), 20.96f, 1e-3f);
}

TEST_F(GyroControllerTest, HoldsIdentityWhileTheVRSubsystemRunsAndKeepsTheDragForLater) {
    holdLevel();
    touch();
    drag(50.0f);
    ASSERT_NEAR(yawFromView(), 10.0f, 1e-3f);

    // The headset would turn an eye camera itself; this one renders for no eye, so the
    // rotation read back is the controller's alone.
    camera.stereoTargetEye = StereoTargetEyeMask::None;
    XRSettings::LoadDeviceByName("cardboard");
    // The requested device is loaded in the course of a frame, so the step has to come before
    // enabling.
    world.step();
    XRSettings::SetEnabled(true);
    // An attitude other than level, so that a controller still following the sensor would not show
    // identity.
    world.input().SetAttitude(Quaternion{0, 0, kHalfRoot2, kHalfRoot2});
    for (int i = 0; i < 3; ++i) {
        // Had these three drags been counted, they would add 60 degrees to the stored 10.
        drag(100.0f);
        EXPECT_TRUE(IsIdentity(cameraRotation()));
    }

    XRSettings::SetEnabled(false);
    // The phone must be level again before the step, because yawFromView() reads the rotation that
    // step produces.
    holdLevel();
    world.step();
    EXPECT_NEAR(yawFromView(), 10.0f, 1e-3f) << "drags are not read while the subsystem runs";
    drag(-25.0f);
    EXPECT_NEAR(yawFromView(), 5.0f, 1e-3f);
}

TEST_F(GyroControllerTest, HoldsIdentityInsideTheEditingTools) {
    world.runtime().inEditor = true;
    holdLevel();
    touch();
    drag(50.0f);
    EXPECT_TRUE(IsIdentity(cameraRotation()));
    world.runtime().inEditor = false;
    world.step();
    // Zero rather than 10: the drag made in the editor was not stored for later either.
    EXPECT_NEAR(yawFromView(), 0.0f, 1e-3f);
}

TEST(ResetRotationTest, TurnsTheRigAgainstTheYawOfItsFirstChildKeepingItsOwnPitchAndRoll) {
    CameraWorld world;
    SceneObject& rig = world.create("Rig");
    SceneObject& head = world.create("Head");
    SceneObject& other = world.create("Other");
    // Parenting order matters: head becomes the first child, whose yaw is used. Taking the other
    // child's 80 degrees would give 280.
    head.transform().SetParent(&rig.transform(), false);
    other.transform().SetParent(&rig.transform(), false);
    other.transform().SetLocalEulerAngles({0, 80, 0});
    resetRotation& reset = rig.AddComponent<resetRotation>();

    struct Case {
        Vector3 rig;
        Vector3 head;
        Vector3 expected;
    };
    // The rig's yaw is replaced by the negated head yaw, not added to it: 50 with a head at 30
    // becomes −30, read back as 330. The head's pitch of 20 in the second case must not reach the
    // rig.
    for (Case c : {Case{{10, 50, 5}, {0, 30, 0}, {10, 330, 5}}, Case{{0, 0, 0}, {20, 300, 0}, {0, 60, 0}},
                   Case{{350, 45, 0}, {0, 0, 0}, {350, 0, 0}}}) {
        rig.transform().SetLocalEulerAngles(c.rig);
        head.transform().SetLocalEulerAngles(c.head);
        reset.OffsetHeadRotation();
        ExpectVector(rig.transform().localEulerAngles(), c.expected, 1e-2f);
    }
}

TEST(CameraRotationOffsetTest, SwitchesHeadEmulationOffBeforeTheFirstFrame) {
    CameraWorld world;
    ASSERT_TRUE(HeadEmulation::enabled());
    world.create("Camera").AddComponent<CameraRotationOffset>();
    // Adding the component changes nothing yet; the switch happens within the first step.
    EXPECT_TRUE(HeadEmulation::enabled());
    world.step();
    EXPECT_FALSE(HeadEmulation::enabled());
    EXPECT_FALSE(HeadEmulation::mouseLocked());
}

class NerverDieCamTest : public ::testing::Test {
protected:
    CameraWorld world;
    SceneManager& scenes = world.runtime().Service<SceneManager>();

    void SetUp() override {
        scenes.SetBuildList({{"cabin", "cabin"}, {"overview", "overview"}, {"economy", "economy"}});
        // Builds each scene in memory: one object with a Camera and a NerverDieCam, and a floor
        // object that shows whether the rest of the scene survives.
        scenes.SetReader([](const std::string& name, const SceneLoader::Progress&) {
            const std::string camera = name == "cabin" ? "Cabin Camera" : name + " camera";
            return SceneLoader::LoadText(R"({"name": ")" + name + R"(", "objects": [
                {"name": ")" + camera + R"(", "components": [{"type": "Camera"}, {"type": "NerverDieCam"}]},
                {"name": ")" + name + R"( floor"}]})",
                                         name + ".json");
        });
    }
    void load(const std::string& name) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(scenes.LoadScene(name));
        world.step(2);
    }
};

TEST_F(NerverDieCamTest, FirstCameraSurvivesLoadsAndLaterCopiesRemoveTheirObject) {
    EXPECT_FALSE(NerverDieCam::immortalCam) << "a fresh runtime finds no kept camera";
    load("cabin");
    SceneObject* kept = SceneObject::Find("Cabin Camera");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(NerverDieCam::immortalCam.get(), kept->GetComponent<Camera>());

    load("overview");
    // Comparing pointers shows that it is the same object and not a new one with the same name.
    EXPECT_EQ(SceneObject::Find("Cabin Camera"), kept);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_TRUE(world.runtime().IsPersistent(*kept->scene()));
    EXPECT_EQ(SceneObject::Find("overview camera"), nullptr);
    EXPECT_NE(SceneObject::Find("overview floor"), nullptr) << "only the camera's object goes";
    EXPECT_EQ(NerverDieCam::immortalCam.get(), kept->GetComponent<Camera>());
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{kept->GetComponent<Camera>()});
}

TEST_F(NerverDieCamTest, NextCameraTakesOverOnceTheKeptOneIsDestroyed) {
    load("cabin");
    Object::Destroy(SceneObject::Find("Cabin Camera"));
    world.step();
    // The handle tests false once its camera is destroyed, which leaves the place free for the
    // next camera.
    EXPECT_FALSE(NerverDieCam::immortalCam);

    load("overview");
    SceneObject* next = SceneObject::Find("overview camera");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(NerverDieCam::immortalCam.get(), next->GetComponent<Camera>());
    // A further load shows that the new camera has the full role: it persists, and the newcomer
    // removes itself.
    load("economy");
    EXPECT_EQ(SceneObject::Find("overview camera"), next);
    EXPECT_EQ(SceneObject::Find("economy camera"), nullptr);
}

class BrightnessTest : public ::testing::Test {
protected:
    CameraWorld world;
    SetApplicationBrightnessTo& control = world.create("Settings").AddComponent<SetApplicationBrightnessTo>();
    Window& window = DeviceBridge::currentActivity().window();

    // Brightness is static, and the first brightness test expects to start from 1.
    void TearDown() override { Screen::SetBrightness(1.0f); }
};

TEST_F(BrightnessTest, SetReturnsAtOnceAndTheWindowChangesOnTheUiThread) {
    // Hold the UI thread so that nothing posted after this can have run yet.
    std::promise<void> release;
    // The task holds its own copy of the gate; a shared_future can be copied, a plain future
    // cannot.
    std::shared_future<void> gate = release.get_future().share();
    // Opens the gate when its scope ends, even through an exception, so the UI thread cannot stay
    // blocked.
    struct Opener {
        std::promise<void>& promise;
        ~Opener() { promise.set_value(); }
    };
    std::thread::id uiThread;
    {
        Opener opener{release};
        DeviceBridge::currentActivity().RunOnUiThread([gate, &uiThread] {
            uiThread = std::this_thread::get_id();
            gate.wait();
        });
        // Queued behind the waiting task, so both checks below still see the old values.
        control.set(0.3f);
        EXPECT_EQ(window.attributes().screenBrightness, LayoutParams::kBrightnessOverrideNone);
        EXPECT_EQ(Screen::brightness(), 1.0f);
    }
    // Must come after the block: flushing while the gate is closed would wait forever. It also
    // makes uiThread ready to read.
    DeviceBridge::FlushUiThread();
    EXPECT_NE(uiThread, std::this_thread::get_id());
    EXPECT_EQ(window.attributes().screenBrightness, 0.3f);
    EXPECT_FLOAT_EQ(Screen::brightness(), 0.3f);
}

TEST_F(BrightnessTest, ValuesPassUnchangedAndApplyInTheOrderSet) {
    struct Case {
        float set;
        float screen;
    };
    // The window receives the value without clamping, while the screen reads 1.0 for both −1 and
    // 1.5. The cases before these leave 0 and 0.75, so that 1.0 is not a leftover.
    for (Case c : {Case{0.0f, 0.0f}, Case{-1.0f, 1.0f}, Case{0.75f, 0.75f}, Case{1.5f, 1.0f}}) {
        SCOPED_TRACE(c.set);
        control.set(c.set);
        DeviceBridge::FlushUiThread();
        EXPECT_EQ(window.attributes().screenBrightness, c.set);
        EXPECT_FLOAT_EQ(Screen::brightness(), c.screen);
    }
    // Both values are queued before the flush, so the later one has to win.
    control.set(0.2f);
    control.set(0.9f);
    DeviceBridge::FlushUiThread();
    EXPECT_EQ(window.attributes().screenBrightness, 0.9f);
}

}  // namespace
