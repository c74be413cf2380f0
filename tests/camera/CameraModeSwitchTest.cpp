/*
 * Drives CameraModeSwitch through a small cabin scene and checks, frame by frame, when a requested
 * mode reaches the XR device, the input components, the gaze ray and the canvases. The tests
 * request a mode by a scene-bound click or a direct call, step the world, and mostly compare the
 * text from state() with the expected one. The mode field changes at once while the rest follows
 * in later frames, so the number of steps between request and check is part of the expectation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "camera/CameraModeSwitch.h"
#include "CameraWorld.h"
#include "gaze/FocusRay.h"
#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/BaseInput.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/xr/InputTracking.h"
#include "platform/xr/XRSettings.h"

namespace {

using Mode = CameraModeSwitch::CameraMode;

/// A UI control as scene data wires it: a click list bound to the switch.
class ModeButton : public Component {
public:
    EventList onClick;
    static void Reflect(TypeBuilder<ModeButton>& type) { type.field("onClick", &ModeButton::onClick); }
};

/// Runs `action` in its per-frame step of the next frame, as a control handled inside a
/// frame does.
class InFrame : public Component {
public:
    std::function<void()> action;

protected:
    // The action is emptied before it is called, so it runs once and may itself set the next one.
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

// The scene starts in the hand-held arrangement that kHandHeldUi describes: gaze module, ray,
// marker, world canvas and progress are off. Screen Camera renders for no eye and serves as the
// counterexample in expectRecentred. VR Button passes 2, which is Mode::VR; Toggle passes no
// argument and calls Switch.
constexpr const char* kCabin = R"({"name": "Cabin", "objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"},
        {"type": "GazePointerInputModule", "enabled": false}, {"type": "StandaloneInputModule"}, {"type": "BaseInput"}]},
    {"name": "World Canvas", "active": false},
    {"name": "Overlay Canvas"},
    {"name": "Progress", "active": false},
    {"name": "Rig", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera"},
            {"type": "FocusRay", "enabled": false, "hit_point": "Rig/Main Camera/Marker"},
            {"type": "CameraModeSwitch", "mode": "none", "eventSystem": "EventSystem", "ProgressVR": "Progress",
             "WorldSapceCanvas": "World Canvas", "OverlayCanvas": "Overlay Canvas"}],
         "children": [
            {"name": "Marker", "active": false, "components": [{"type": "SpriteRenderer"}]},
            {"name": "Left Eye", "components": [{"type": "Camera", "stereoTargetEye": "Left"}]},
            {"name": "Screen Camera", "components": [{"type": "Camera", "stereoTargetEye": "None"}]}]}]},
    {"name": "VR Button", "components": [{"type": "ModeButton", "onClick": [
        {"target": "Rig/Main Camera", "component": "CameraModeSwitch", "method": "SwitchMode", "arg": 2}]}]},
    {"name": "Toggle", "components": [{"type": "ModeButton", "onClick": [
        {"target": "Rig/Main Camera", "component": "CameraModeSwitch", "method": "Switch"}]}]}
]})";

// ModeButton has to be registered before the load, because the scene text creates it by type name.
// The other types come from the CameraWorld constructor.
Scene& LoadCabin(CameraWorld& world) {
    TypeRegistry::Global().Add<ModeButton, Component>("ModeButton");
    return world.load(kCabin);
}

// Written in the format of state() after its device part: input components, then ray and marker,
// then canvases, with a dash for a group in which nothing is on.
const std::string kHandHeldUi = "touch base | - | overlay";
const std::string kHeadMountedUi = "gaze | ray marker | world progress";

class CameraModeSwitchTest : public ::testing::Test {
protected:
    CameraWorld world;
    Scene& scene = LoadCabin(world);
    SceneObject& rig = *scene.FindByPath("Rig");
    SceneObject& cameraObject = *scene.FindByPath("Rig/Main Camera");
    CameraModeSwitch& modes = *cameraObject.GetComponent<CameraModeSwitch>();
    SceneObject& inputs = *scene.FindByPath("EventSystem");

    void SetUp() override { world.step(); }

    // A requested device counts as loaded only after a frame has passed, hence the step before the
    // check. Enabling comes after that step, so the test starts with the flag given here.
    void preload(const std::string& device, bool enabled) {
        XRSettings::LoadDeviceByName(device);
        world.step();
        XRSettings::SetEnabled(enabled);
        ASSERT_EQ(XRSettings::loadedDeviceName(), device);
    }

    /// Device, then input components, gaze ray and marker, canvases.
    std::string state() const {
        auto on = [](bool flag, const char* name) { return flag ? std::string(name) : std::string(); };
        auto join = [](std::vector<std::string> parts) {
            std::string joined;
            for (const std::string& part : parts)
                if (!part.empty()) joined += (joined.empty() ? "" : " ") + part;
            return joined.empty() ? std::string("-") : joined;
        };
        const FocusRay& ray = *cameraObject.GetComponent<FocusRay>();
        return "'" + XRSettings::loadedDeviceName() + "' " + (XRSettings::enabled() ? "on" : "off") + " | " +
               join({on(inputs.GetComponent<GazePointerInputModule>()->enabled(), "gaze"),
                     on(inputs.GetComponent<StandaloneInputModule>()->enabled(), "touch"),
                     on(inputs.GetComponent<BaseInput>()->enabled(), "base")}) +
               " | " + join({on(ray.enabled(), "ray"), on(scene.FindByPath("Rig/Main Camera/Marker")->activeSelf(), "marker")}) +
               " | " +
               join({on(scene.FindByPath("World Canvas")->activeSelf(), "world"),
                     on(scene.FindByPath("Overlay Canvas")->activeSelf(), "overlay"),
                     on(scene.FindByPath("Progress")->activeSelf(), "progress")});
    }

    std::vector<std::string> trace(int frames) {
        std::vector<std::string> states;
        for (int i = 0; i < frames; ++i) {
            world.step();
            states.push_back(state());
        }
        return states;
    }

    void click(const std::string& button) { scene.FindByPath(button)->GetComponent<ModeButton>()->onClick.Invoke(); }

    // Gives the rig a yaw and each listed camera an offset and a tilt, so that expectRecentred can
    // tell a reset transform from one that was never moved.
    void turnEverything() {
        rig.transform().SetEulerAngles({0, 120, 0});
        for (Camera* camera : Camera::allCameras()) {
            camera->transform().SetLocalPosition({0.5f, 1, 0});
            camera->transform().SetLocalEulerAngles({10, 20, 30});
        }
    }
    void expectRecentred() {
        for (const char* eye : {"Rig/Main Camera", "Rig/Main Camera/Left Eye"}) {
            SCOPED_TRACE(eye);
            ExpectVector(scene.FindByPath(eye)->transform().localPosition(), Vector3::zero());
            EXPECT_TRUE(IsIdentity(scene.FindByPath(eye)->transform().localRotation()));
        }
        // World rotations are checked as well as local ones: with the rig still at its yaw of 120
        // degrees, the camera would be turned away even with an identity local rotation.
        EXPECT_TRUE(IsIdentity(rig.transform().rotation()));
        EXPECT_TRUE(IsIdentity(cameraObject.transform().rotation()));
        const Transform& plain = scene.FindByPath("Rig/Main Camera/Screen Camera")->transform();
        ExpectVector(plain.localPosition(), {0.5f, 1, 0});
        EXPECT_FALSE(IsIdentity(plain.localRotation())) << "a camera for no eye is left alone";
    }
};

TEST_F(CameraModeSwitchTest, StartTurnsPositionalTrackingOffAndTheSceneStartsHandHeld) {
    EXPECT_TRUE(InputTracking::disablePositionalTracking());
    EXPECT_EQ(state(), "'' off | " + kHandHeldUi) << "nothing is switched at start";
}

// With cardboard loaded the switch completes in the first frame. Otherwise that frame is spent
// asking for the device, and the second one turns everything on. Each case builds its own world,
// hence no fixture.
TEST(CameraModeSwitchTimingTest, EnteringVRTakesOneFrameWithCardboardLoadedAndTwoOtherwise) {
    struct Case {
        const char* loaded;
        std::vector<std::string> frames;
    };
    for (const Case& c : {Case{"cardboard", {"'cardboard' on | " + kHeadMountedUi, "'cardboard' on | " + kHeadMountedUi}},
                          Case{"", {"'' off | " + kHandHeldUi, "'cardboard' on | " + kHeadMountedUi}}}) {
        SCOPED_TRACE(std::string("loaded '") + c.loaded + "'");
        CameraWorld fresh;
        Scene& cabin = LoadCabin(fresh);
        fresh.step();
        XRSettings::LoadDeviceByName(c.loaded);
        fresh.step();
        Transform& camera = cabin.FindByPath("Rig/Main Camera")->transform();
        camera.SetLocalEulerAngles({0, 45, 0});

        cabin.FindByPath("VR Button")->GetComponent<ModeButton>()->onClick.Invoke();
        CameraModeSwitch& switcher = *camera.sceneObject().GetComponent<CameraModeSwitch>();
        EXPECT_EQ(switcher.mode, Mode::VR) << "written at once";
        std::vector<std::string> states;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            fresh.step();
            states.push_back("'" + XRSettings::loadedDeviceName() + "' " + (XRSettings::enabled() ? "on" : "off") +
                             " | " + (cabin.FindByPath("World Canvas")->activeSelf() ? kHeadMountedUi : kHandHeldUi));
            if (i == 0) {
                EXPECT_TRUE(IsIdentity(camera.localRotation())) << "levelled in the first frame";
            }
        }
        EXPECT_EQ(states, c.frames);
    }
}

// Cardboard is preloaded, so no device wait adds to the count. The action runs during the first
// traced frame, which still shows the old state; the switch shows in the second.
TEST_F(CameraModeSwitchTest, ARequestMadeInsideAFrameStillWaitsForTheNextFrame) {
    preload("cardboard", false);
    InFrame& control = world.create("Control").AddComponent<InFrame>();
    world.step();
    control.action = [this] { modes.SwitchMode(Mode::VR); };
    EXPECT_EQ(trace(2), (std::vector<std::string>{"'cardboard' off | " + kHandHeldUi, "'cardboard' on | " + kHeadMountedUi}));
}

TEST_F(CameraModeSwitchTest, LeavingVRTakesTwoFramesRestoresTouchAndOverlayAndRecentres) {
    click("VR Button");
    world.step(2);
    ASSERT_EQ(state(), "'cardboard' on | " + kHeadMountedUi);
    turnEverything();

    click("Toggle");
    EXPECT_EQ(modes.mode, Mode::none);
    EXPECT_EQ(trace(2), (std::vector<std::string>{"'cardboard' on | " + kHeadMountedUi, "'' off | " + kHandHeldUi}));
    expectRecentred();
}

// The device is unloaded but the subsystem stays enabled, and the UI remains as VR set it.
TEST_F(CameraModeSwitchTest, PanoramaRunsTheSubsystemWithoutADeviceAndKeepsWhatTheLastModeLeft) {
    click("VR Button");
    world.step(2);
    turnEverything();

    modes.SwitchMode(1);
    EXPECT_EQ(modes.mode, Mode::Panorama);
    EXPECT_EQ(trace(2), (std::vector<std::string>{"'cardboard' on | " + kHeadMountedUi, "'' on | " + kHeadMountedUi}));
    expectRecentred();

    // Turned off by hand, so that "on" in the next trace can come only from the routine running
    // again, although the mode is already Panorama.
    XRSettings::SetEnabled(false);
    modes.SwitchMode(Mode::Panorama);  // no device loaded: one frame
    EXPECT_EQ(trace(1), (std::vector<std::string>{"'' on | " + kHeadMountedUi}));

    modes.Switch();
    world.step(3);
    EXPECT_EQ(modes.mode, Mode::Panorama) << "Switch does nothing in the panorama mode";
    EXPECT_EQ(state(), "'' on | " + kHeadMountedUi);
}

// The overload taking a number compares it with the current mode first; the one taking the
// enumeration starts the routine even for the current mode.
TEST_F(CameraModeSwitchTest, SwitchModeByNumberSkipsTheCurrentModeByEnumerationRunsAgainAndUnknownModesStay) {
    // An enabled subsystem without a device is a state the none routine would switch off, so "on"
    // after three frames proves that it did not run.
    preload("", true);
    modes.SwitchMode(0);
    world.step(3);
    EXPECT_EQ(state(), "'' on | " + kHandHeldUi) << "SwitchMode(0) in none starts nothing";

    modes.SwitchMode(Mode::none);
    world.step(2);
    EXPECT_EQ(state(), "'' off | " + kHandHeldUi) << "the routine ran again";

    // A number outside the enumeration is stored as it is. Switch has no counterpart for 9 and
    // leaves it, and the device and UI stay unchanged.
    modes.SwitchMode(9);
    EXPECT_EQ(static_cast<int>(modes.mode), 9);
    modes.Switch();
    world.step(3);
    EXPECT_EQ(static_cast<int>(modes.mode), 9);
    EXPECT_EQ(state(), "'' off | " + kHandHeldUi);

    modes.SwitchMode(2);
    world.step(2);
    EXPECT_EQ(state(), "'cardboard' on | " + kHeadMountedUi);
    modes.Switch();
    modes.Switch();
    EXPECT_EQ(modes.mode, Mode::VR) << "Switch twice goes to none and back";
}

// Both routines run side by side. In the first traced frame the VR routine finishes while the one
// for none asks for the empty device; that one finishes a frame later and so has the last word.
TEST_F(CameraModeSwitchTest, RequestsNeverCancelARunningRoutineAndTheLastStepDecides) {
    modes.Switch();  // to VR; cardboard has to be loaded
    world.step();
    modes.Switch();  // to none while SwitchToVR still waits for the device
    EXPECT_EQ(modes.mode, Mode::none);
    EXPECT_EQ(trace(2), (std::vector<std::string>{"'cardboard' on | " + kHeadMountedUi, "'' off | " + kHandHeldUi}));

    preload("cardboard", true);
    modes.SwitchMode(Mode::VR);
    world.step();
    ASSERT_EQ(state(), "'cardboard' on | " + kHeadMountedUi);
    modes.SwitchMode(Mode::none);
    world.step();
    // The other way round: in the first traced frame the none routine finishes and the VR routine
    // still has to wait for cardboard, so the second frame ends in VR.
    modes.SwitchMode(Mode::VR);  // while SwitchToNone waits for the empty device
    EXPECT_EQ(trace(2), (std::vector<std::string>{"'' off | " + kHandHeldUi, "'cardboard' on | " + kHeadMountedUi}));
    EXPECT_EQ(modes.mode, Mode::VR);
}

// What is left shows the order of the routine's steps: the subsystem is on before the gaze module
// is needed, and the focus ray comes after it. Three frames leave room for the two-frame switch.
TEST_F(CameraModeSwitchTest, AMissingInputComponentEndsTheRoutineAtThatStepWithALogLine) {
    Object::DestroyImmediate(inputs.GetComponent<GazePointerInputModule>());
    modes.SwitchMode(Mode::VR);
    world.step(3);
    EXPECT_TRUE(XRSettings::enabled()) << "the steps before it ran";
    EXPECT_FALSE(cameraObject.GetComponent<FocusRay>()->enabled()) << "the steps after it did not";
    ASSERT_EQ(Log::Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(Log::Texts(Log::Level::Error)[0].find("gaze pointer input module"), std::string::npos);
}

}  // namespace
