/*
 * Checks how the view switches between the handheld and the headset mode, frame by frame. A switch
 * writes the mode at once and then runs as a routine over several frames that loads or unloads the
 * device, moves the camera under a temporary pivot and turns the rig, so the tests record the
 * state after each step. Routines can overlap, and the XR device state is static and shared by
 * them. The last test covers the number format of the angle display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/VRModeSwitcher.h"
#include "camera/VectorText.h"
#include "CameraWorld.h"
#include "platform/core/Log.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/xr/InputTracking.h"
#include "platform/xr/XRSettings.h"

namespace {

using Mode = VRModeSwitcher::CameraMode;

// Declaration order is initialisation order: the camera needs the rig, and the switcher needs the
// camera's object. The text is also created before the first step, so it is there when the
// switcher starts.
class VRModeSwitcherTest : public ::testing::Test {
protected:
    CameraWorld world;
    SceneObject& rig = world.create("Rig");
    Camera& camera = world.camera("Main Camera", &rig.transform());
    VRModeSwitcher& switcher = camera.sceneObject().AddComponent<VRModeSwitcher>();
    Text& text = world.create("ViewText", SceneObject::TransformKind::Rect).AddComponent<Text>();

    void SetUp() override {
        camera.sceneObject().tag = "MainCamera";
        // Turned before the first frame, so that the start of the switcher has a rotation to
        // remove.
        rig.transform().SetEulerAngles({0, 40, 0});
        world.step();
    }

    void preload(const std::string& device) {
        XRSettings::LoadDeviceByName(device);
        // A load request takes effect during a frame, so the name can be checked only after this
        // step.
        world.step();
        ASSERT_EQ(XRSettings::loadedDeviceName(), device);
    }

    /// The state after each of `frames` frames: device, enabled flag, camera's parent.
    std::vector<std::string> trace(int frames) {
        std::vector<std::string> states;
        for (int i = 0; i < frames; ++i) {
            world.step();
            Transform* parent = camera.transform().parent();
            states.push_back("'" + XRSettings::loadedDeviceName() + "' " + (XRSettings::enabled() ? "on" : "off") +
                             " under " + (parent ? parent->sceneObject().name() : "nothing"));
        }
        return states;
    }

    void press() {
        world.input().PressPointer({100, 100});
        world.step();
        // The release is left for the next frame the caller steps. Two presses therefore need a
        // step between them to count as separate.
        world.input().ReleasePointer();
    }
};

TEST_F(VRModeSwitcherTest, StartStopsPositionalTrackingAndLevelsTheRig) {
    EXPECT_TRUE(InputTracking::disablePositionalTracking());
    EXPECT_TRUE(IsIdentity(rig.transform().rotation()));
}

TEST(VRModeSwitcherTimingTest, EnteringVRTakesFourFramesWithALoadAndThreeWithCardboardLoaded) {
    struct Case {
        std::string loaded;
        std::vector<std::string> frames;
    };
    // With no device loaded, the first frame only requests it; then come enabling, the move under
    // the pivot and the return to the rig. A loaded device saves the waiting frame. The repeated
    // last states show that nothing more happens.
    const std::vector<Case> cases = {
        {"", {"'' off under Rig", "'cardboard' on under Rig", "'cardboard' on under Pivot", "'cardboard' on under Rig",
              "'cardboard' on under Rig"}},
        {"cardboard", {"'cardboard' on under Rig", "'cardboard' on under Pivot", "'cardboard' on under Rig",
                       "'cardboard' on under Rig", "'cardboard' on under Rig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loaded '" + c.loaded + "'");
        CameraWorld fresh;
        SceneObject& freshRig = fresh.create("Rig");
        Camera& cam = fresh.camera("Main Camera", &freshRig.transform());
        cam.sceneObject().tag = "MainCamera";
        VRModeSwitcher& vr = cam.sceneObject().AddComponent<VRModeSwitcher>();
        // Requested before the first step, so the device is ready when the switch begins.
        XRSettings::LoadDeviceByName(c.loaded);
        fresh.step();
        // Set after the start has run, so that the levelling checked in the first frame has
        // something to undo.
        cam.transform().SetLocalEulerAngles({5, 10, 0});

        vr.SwitchMode(1);
        EXPECT_EQ(vr.mode, Mode::VR) << "written at once";
        std::vector<std::string> states;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            fresh.step();
            Transform* parent = cam.transform().parent();
            states.push_back("'" + XRSettings::loadedDeviceName() + "' " + (XRSettings::enabled() ? "on" : "off") +
                             " under " + (parent ? parent->sceneObject().name() : "nothing"));
            if (i == 0) {
                EXPECT_TRUE(IsIdentity(cam.transform().localRotation())) << "camera levelled first";
            }
        }
        EXPECT_EQ(states, c.frames);
        EXPECT_EQ(SceneObject::Find("Pivot"), nullptr) << "the pivot is destroyed";
    }
}

TEST_F(VRModeSwitcherTest, RigTakesTheCameraViewThenTurnsBackToIdentityInATenthOfASecond) {
    // The view is set by hand here, so the headset must not turn this camera itself.
    camera.stereoTargetEye = StereoTargetEyeMask::None;
    switcher.SwitchMode(Mode::VR);
    world.step(2);  // loaded and enabled
    const Quaternion head = Quaternion::Euler(20, 70, 0);
    camera.transform().SetRotation(head);
    world.step();
    ASSERT_EQ(camera.transform().parent()->sceneObject().name(), "Pivot");
    // The rig takes the whole rotation, pitch included. The camera hangs under the pivot
    // meanwhile, because as a child of the rig it would be turned a second time.
    EXPECT_EQ(rig.transform().rotation(), head);
    EXPECT_EQ(camera.transform().rotation(), head) << "the camera keeps its view while the rig turns";

    // Back under the rig, which now has the same rotation, the camera's local rotation is
    // identity. From here the rig's turn carries the view along.
    world.step();
    EXPECT_EQ(camera.transform().parent(), &rig.transform());
    EXPECT_TRUE(IsIdentity(camera.transform().localRotation()));
    EXPECT_TRUE(Tweens::IsTweening(rig.transform()));
    // Half of the 0.1 seconds, so the turn is still under way; the next 0.06 bring the total to
    // 0.11, just past its end.
    world.stepSeconds(0.05);
    EXPECT_FALSE(IsIdentity(rig.transform().rotation()));
    world.stepSeconds(0.06);
    EXPECT_TRUE(IsIdentity(rig.transform().rotation()));
    EXPECT_TRUE(IsIdentity(camera.transform().rotation()));
}

TEST_F(VRModeSwitcherTest, LeavingVRTakesTwoFramesAndRecentresEveryStereoCamera) {
    Camera& left = world.camera("Left eye", &camera.transform(), StereoTargetEyeMask::Left);
    Camera& right = world.camera("Right eye", &camera.transform(), StereoTargetEyeMask::Right);
    Camera& plain = world.camera("Plain", nullptr, StereoTargetEyeMask::None);
    Camera& off = world.camera("Off", nullptr, StereoTargetEyeMask::Both);
    // Disabled although it targets both eyes: it must be left alone, just like the camera that
    // targets none.
    off.SetEnabled(false);
    for (Camera* c : {&left, &right, &plain, &off, &camera}) {
        c->transform().SetLocalPosition({0.03f, 1, 2});
        c->transform().SetLocalEulerAngles({0, 15, 5});
    }
    preload("cardboard");
    XRSettings::SetEnabled(true);
    // Written directly, with the device prepared by hand, so that no SwitchToVR routine runs
    // alongside the one under test.
    switcher.mode = Mode::VR;
    rig.transform().SetEulerAngles({0, 90, 0});

    switcher.Switch();
    EXPECT_EQ(switcher.mode, Mode::none);
    // The first frame leaves the device running; unloading shows in the second.
    EXPECT_EQ(trace(2), (std::vector<std::string>{"'cardboard' on under Rig", "'' off under Rig"}));
    for (Camera* c : {&left, &right, &camera}) {
        SCOPED_TRACE(c->sceneObject().name());
        ExpectVector(c->transform().localPosition(), Vector3::zero());
        EXPECT_TRUE(IsIdentity(c->transform().localRotation()));
    }
    EXPECT_TRUE(IsIdentity(rig.transform().rotation()));
    // Still at the position and angles given above, so recentring skipped both.
    for (Camera* c : {&plain, &off}) {
        SCOPED_TRACE(c->sceneObject().name());
        ExpectVector(c->transform().localPosition(), {0.03f, 1, 2});
        EXPECT_FALSE(IsIdentity(c->transform().localRotation()));
    }
}

TEST_F(VRModeSwitcherTest, SwitchModeByNumberSkipsTheCurrentModeButByEnumerationRunsAgain) {
    preload("cardboard");
    // The mode says VR while the device is off, so any routine that starts would become visible by
    // enabling it.
    switcher.mode = Mode::VR;
    switcher.SwitchMode(1);
    world.step(5);
    EXPECT_FALSE(XRSettings::enabled()) << "SwitchMode(1) in VR starts nothing";

    // The overload for the enumeration does not compare with the current mode, so it enables the
    // device even though the mode is VR already.
    switcher.SwitchMode(Mode::VR);
    world.step(3);
    EXPECT_TRUE(XRSettings::enabled());
    EXPECT_EQ(switcher.mode, Mode::VR);

    // The number is stored without a range check but starts no routine, so the device stays on.
    switcher.SwitchMode(7);
    EXPECT_EQ(static_cast<int>(switcher.mode), 7);
    switcher.Switch();
    press();
    world.step(5);
    EXPECT_EQ(static_cast<int>(switcher.mode), 7) << "neither Switch nor a press leaves an unknown mode";
    EXPECT_TRUE(XRSettings::enabled());
    EXPECT_EQ(XRSettings::loadedDeviceName(), "cardboard");

    // Zero still works from the unknown mode and takes the usual two frames to leave.
    switcher.SwitchMode(0);
    world.step(2);
    EXPECT_FALSE(XRSettings::enabled());
    EXPECT_EQ(XRSettings::loadedDeviceName(), "");
}

TEST_F(VRModeSwitcherTest, PressesToggleAndOverlappingRoutinesBothRunToTheEnd) {
    press();  // frame N: to VR
    EXPECT_EQ(switcher.mode, Mode::VR);
    world.step();  // N+1: the release; cardboard requested
    // The mode flips at once, but the running routine is not cancelled and enables the device in
    // this same frame.
    press();       // N+2: to none while SwitchToVR is still running
    EXPECT_EQ(switcher.mode, Mode::none);
    EXPECT_TRUE(XRSettings::enabled()) << "SwitchToVR went on: cardboard loaded and enabled";
    // SwitchToVR reaches its pivot step while SwitchToNone is in its first frame. One frame later
    // the device is gone and the camera is back under the rig.
    EXPECT_EQ(trace(3), (std::vector<std::string>{"'cardboard' on under Pivot", "'' off under Rig", "'' off under Rig"}));
    EXPECT_EQ(SceneObject::Find("Pivot"), nullptr);

    // Requests in successive frames: SwitchToNone's device steps run last and decide the
    // state, while SwitchToVR still finishes its rig turn.
    switcher.Switch();
    // SwitchToVR spends this frame requesting the device, so the second request comes one frame
    // behind it.
    world.step();
    switcher.Switch();
    // SwitchToNone unloads in its second frame, just as SwitchToVR puts the camera under the
    // pivot. The camera still returns to the rig in the frame after.
    EXPECT_EQ(trace(4), (std::vector<std::string>{"'cardboard' on under Rig", "'' off under Pivot",
                                                  "'' off under Rig", "'' off under Rig"}));
    EXPECT_EQ(switcher.mode, Mode::none);
}

TEST_F(VRModeSwitcherTest, ShowsWorldAndLocalEulerAnglesOnTwoLines) {
    rig.transform().SetEulerAngles({0, 90, 0});
    camera.transform().SetLocalEulerAngles({10, 0, 0});
    world.step();
    // World angles first, combining the rig's yaw of 90 with the camera's pitch of 10, then the
    // local angles without the yaw.
    EXPECT_EQ(text.text, "(10.0, 90.0, 0.0)\r\n(10.0, 0.0, 0.0)");
    camera.transform().SetLocalEulerAngles({0, 0, 0});
    world.step();
    EXPECT_EQ(text.text, "(0.0, 90.0, 0.0)\r\n(0.0, 0.0, 0.0)");
}

TEST(VRModeSwitcherWithoutViewTextTest, PressesStillToggleAndTheMissingTextIsLoggedOnce) {
    CameraWorld world;
    VRModeSwitcher& switcher = world.camera("Camera").sceneObject().AddComponent<VRModeSwitcher>();
    world.step();
    world.input().PressPointer({5, 5});
    // With the first step this makes four frames, so a warning in each of them would be counted
    // four times.
    world.step(3);
    EXPECT_EQ(switcher.mode, VRModeSwitcher::CameraMode::VR);
    EXPECT_EQ(Log::Texts(Log::Level::Warning).size(), 1u);
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

TEST(VectorTextTest, OneDecimalInParenthesesWithoutNegativeZero) {
    struct Case {
        Vector3 vector;
        const char* text;
    };
    // Rounding comes before the sign is settled: −0.04 becomes 0.0, while −0.06 stays −0.1. The
    // exact half −2.25 goes to the even digit, −2.2, and 359.99 becomes 360.0 without wrapping to
    // zero.
    for (Case c : {Case{{0, 0, 0}, "(0.0, 0.0, 0.0)"}, Case{{10, 330, 359.99f}, "(10.0, 330.0, 360.0)"},
                   Case{{-0.04f, -0.0f, 0.05f}, "(0.0, 0.0, 0.1)"}, Case{{-2.25f, 1234.56f, -0.06f}, "(-2.2, 1234.6, -0.1)"}}) {
        EXPECT_EQ(VectorText::Format(c.vector), c.text);
    }
}

}  // namespace
