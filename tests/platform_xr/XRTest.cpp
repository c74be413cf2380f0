/*
 * Checks the static VR settings: when a requested device becomes the loaded one, when the
 * subsystem may be enabled, and what head pose results. Loading is deferred, so a test requests a
 * device and steps the world before looking at the outcome, while enabling acts at once on
 * whatever device is then loaded. Helper objects place requests at chosen points of a frame to pin
 * down the delay. The settings belong to a runtime, and the static calls reach that of the world
 * created last among those still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/DeviceAttitude.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/xr/HeadEmulation.h"
#include "platform/xr/InputTracking.h"
#include "platform/xr/XRDevice.h"
#include "platform/xr/XRService.h"
#include "platform/xr/XRSettings.h"
#include "support/TestWorld.h"

namespace {

/// Asks for "cardboard" in the Update of frame `requestFrame` (unless 0) and writes
/// down, after that, the loaded device name of every frame.
class DeviceWatcher : public Component {
public:
    // Frames count from 1 in Update, so the default of 0 matches no frame and the watcher only
    // records.
    uint64_t requestFrame = 0;
    std::vector<std::string> names;

protected:
    void Update() override {
        if (Time::frameCount() == requestFrame) XRSettings::LoadDeviceByName("cardboard");
        // Recorded after the request, so the entry of the requesting frame shows whether loading
        // was immediate.
        names.push_back(XRSettings::loadedDeviceName());
    }
};

/// Asks for "cardboard" at the clock step of frame 2, before the VR subsystem's step.
class EarlyRequester : public RuntimeService {
public:
    // The runtime is not needed, but a service is constructed with it.
    explicit EarlyRequester(Runtime&) {}
    void OnFrameStep(FrameStep step) override {
        if (step == FrameStep::Clock && Time::frameCount() == 2) XRSettings::LoadDeviceByName("cardboard");
    }
};

class XRTest : public ::testing::Test {
protected:
    TestWorld world;

    void load(const std::string& name) {
        // Request and step belong together here, so that callers see the device already in place.
        XRSettings::LoadDeviceByName(name);
        world.step();
    }
};

TEST_F(XRTest, DeviceLoadTakesEffectInTheFrameAfterTheRequest) {
    auto& watcher = world.create("watcher").AddComponent<DeviceWatcher>();
    watcher.requestFrame = 2;
    world.step(4);
    // Entry i belongs to frame i + 1: the request falls in frame 2, which still records an empty
    // name, and frame 3 is the first with the device.
    EXPECT_EQ(watcher.names, (std::vector<std::string>{"", "", "cardboard", "cardboard"}));
}

TEST_F(XRTest, RequestMadeEarlyInAFrameStillWaitsForTheNextFrame) {
    // The requester is fetched before XRService so that its clock step comes first. The request is
    // then already pending when the VR subsystem steps in frame 2, and must still wait.
    world.runtime().Service<EarlyRequester>();
    world.runtime().Service<XRService>();
    auto& watcher = world.create("watcher").AddComponent<DeviceWatcher>();
    world.step(3);
    // If the pending request were carried out in its own frame, the second entry would already
    // read "cardboard".
    EXPECT_EQ(watcher.names, (std::vector<std::string>{"", "", "cardboard"}));
}

TEST_F(XRTest, LastRequestOfAFrameWins) {
    struct Case {
        std::vector<std::string> requests;
        std::string loaded;
        bool error;
    };
    // Requests overwrite each other and only the survivor is looked up. An unknown name replaced
    // in time therefore logs nothing, while an unknown name in last place leaves no device and an
    // error. "CardBoard" shows that case is ignored and the device's own spelling is reported.
    const std::vector<Case> cases = {
        {{"cardboard", ""}, "", false},
        {{"", "cardboard"}, "cardboard", false},
        {{"nonsense", "CardBoard"}, "cardboard", false},  // only the last one is carried out
        {{"cardboard", "nonsense"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requests.front() + ", " + c.requests.back());
        // Each case needs a runtime with no device loaded yet. The one case that logs "nonsense"
        // is last, so its message cannot show up in the checks of the others.
        TestWorld fresh;
        for (const std::string& name : c.requests) XRSettings::LoadDeviceByName(name);
        EXPECT_EQ(XRSettings::loadedDeviceName(), "") << "nothing happens before the next frame";
        fresh.step();
        EXPECT_EQ(XRSettings::loadedDeviceName(), c.loaded);
        EXPECT_EQ(Log::Contains("nonsense"), c.error);
    }
}

TEST_F(XRTest, EnablingNeedsALoadedDevice) {
    EXPECT_EQ(XRSettings::supportedDevices(), (std::vector<std::string>{"cardboard", ""}));

    // A fresh runtime has the headset-less device: the subsystem runs, nothing is presented.
    XRSettings::SetEnabled(true);
    EXPECT_TRUE(XRSettings::enabled());
    EXPECT_FALSE(XRSettings::isDeviceActive());

    // A failed load also ends the running state, and the following SetEnabled is refused with a
    // log entry rather than remembered for a later device.
    load("nonsense");
    EXPECT_FALSE(XRSettings::enabled());
    XRSettings::SetEnabled(true);
    EXPECT_FALSE(XRSettings::enabled());
    EXPECT_TRUE(Log::Contains("no device is loaded"));

    load("cardboard");
    XRSettings::SetEnabled(true);
    EXPECT_TRUE(XRSettings::enabled());
    EXPECT_TRUE(XRSettings::isDeviceActive());
    EXPECT_TRUE(XRDevice::stereo());
}

TEST_F(XRTest, LoadingAnotherDeviceDisablesTheSubsystemAndReloadingTheSameKeepsIt) {
    load("cardboard");
    XRSettings::SetEnabled(true);
    // Requesting the device that is already loaded must not restart it, so the enabled state
    // survives.
    load("cardboard");
    EXPECT_TRUE(XRSettings::enabled());

    // Even a change to the headset-less device, which can itself run, switches the subsystem off
    // until it is enabled again.
    load("");
    EXPECT_FALSE(XRSettings::enabled());
    EXPECT_FALSE(XRDevice::stereo());
}

TEST_F(XRTest, HeadPoseFollowsTheGyroscopeWhileCardboardRuns) {
    auto& script = world.runtime().Service<InputService>().Use<ScriptedInput>();
    const Quaternion lookRight = Quaternion::Euler(0, 30, 0);
    script.SetAttitude(DeviceAttitude::FromViewRotation(lookRight));
    world.step();
    ASSERT_FALSE(Input::gyro().enabled()) << "the head tracking reads the sensor on its own";

    EXPECT_EQ(XRDevice::headPose(), Quaternion::identity());
    load("cardboard");
    EXPECT_EQ(XRDevice::headPose(), Quaternion::identity()) << "loaded but not enabled";
    XRSettings::SetEnabled(true);
    // The pose is available right after enabling, without a further step, because the attitude was
    // already read in an earlier one.
    EXPECT_EQ(XRDevice::headPose(), lookRight);

    const Quaternion lookUp = Quaternion::Euler(-40, 0, 0);
    script.SetAttitude(DeviceAttitude::FromViewRotation(lookUp));
    world.step();
    EXPECT_EQ(XRDevice::headPose(), lookUp);

    load("");
    // The subsystem is running again here, but without a headset, so the pose is identity although
    // the scripted attitude still looks up.
    XRSettings::SetEnabled(true);
    EXPECT_EQ(XRDevice::headPose(), Quaternion::identity());
}

TEST_F(XRTest, HeadEmulationReleasesTheMouseUnlessTheControllerEmulationHoldsIt) {
    EXPECT_TRUE(HeadEmulation::enabled());
    EXPECT_TRUE(HeadEmulation::mouseLocked());

    // The mouse stays locked while either the head emulation or the controller emulation wants it.
    // The four checks that follow walk through off with the hold, off without it, and on again.
    HeadEmulation::SetControllerEmulationHoldsLock(true);
    HeadEmulation::SetEnabled(false);
    EXPECT_TRUE(HeadEmulation::mouseLocked());
    HeadEmulation::SetControllerEmulationHoldsLock(false);
    EXPECT_FALSE(HeadEmulation::mouseLocked());
    HeadEmulation::SetEnabled(true);
    EXPECT_TRUE(HeadEmulation::mouseLocked());
}

TEST_F(XRTest, SettingsBelongToTheirRuntime) {
    InputTracking::SetDisablePositionalTracking(true);
    HeadEmulation::SetEnabled(false);
    load("cardboard");
    EXPECT_TRUE(InputTracking::disablePositionalTracking());
    {
        // While this inner world exists the static calls go to its runtime, which starts with
        // defaults. When the block ends they reach the outer one again, whose device must still be
        // loaded.
        TestWorld other;
        EXPECT_FALSE(InputTracking::disablePositionalTracking());
        EXPECT_TRUE(HeadEmulation::enabled());
        EXPECT_EQ(XRSettings::loadedDeviceName(), "");
    }
    EXPECT_EQ(XRSettings::loadedDeviceName(), "cardboard");
}

}  // namespace
