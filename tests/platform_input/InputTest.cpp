/*
 * Drives the input layer through TestWorld and checks what a component reads from Input frame by
 * frame. A test queues changes on a ScriptedInput or DeviceInput, world.step() runs the frames
 * that consume them, and InputProbe stores a snapshot in each Update for the assertions to inspect
 * afterwards. Changes therefore have to be queued before the step that should show them. The last
 * test runs without a world and checks what Input answers when there is no runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/input/DeviceAttitude.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "support/TestWorld.h"

namespace {

/// Writes down, in every Update, what a component sees of the input in that frame.
class InputProbe : public Component {
public:
    // One frame's snapshot. The letters in button and keys can combine, so a frame in which a
    // press begins reads "DH" or "dh".
    struct Frame {
        std::string button;  // "D" down, "H" held, "U" up, "-" nothing
        Vector3 pointer;
        std::vector<Touch> touches;
        std::string keys;  // "d" down, "h" held, "u" up for KeyCode::R
    };
    std::vector<Frame> frames;

protected:
    void Update() override {
        Frame frame;
        // The order of these checks fixes the order of the letters, and the expected traces rely
        // on it: down comes before held, held before up.
        if (Input::GetMouseButtonDown(0)) frame.button += "D";
        if (Input::GetMouseButton(0)) frame.button += "H";
        if (Input::GetMouseButtonUp(0)) frame.button += "U";
        // Only the button gets a "-" for silence. An idle key leaves keys as an empty string,
        // which is what the tests compare with.
        if (frame.button.empty()) frame.button = "-";
        frame.pointer = Input::mousePosition();
        for (int i = 0; i < Input::touchCount(); ++i) frame.touches.push_back(Input::GetTouch(i));
        if (Input::GetKeyDown(KeyCode::R)) frame.keys += "d";
        if (Input::GetKey(KeyCode::R)) frame.keys += "h";
        if (Input::GetKeyUp(KeyCode::R)) frame.keys += "u";
        frames.push_back(frame);
    }
};

// Fixture with a fresh world per test. Members are initialised in declaration order, so world has
// to stay above probe and script, which are references obtained from it.
class InputTest : public ::testing::Test {
protected:
    TestWorld world;
    InputProbe& probe = world.create("probe").AddComponent<InputProbe>();
    // Use installs a source and hands back a reference for feeding it. A test that calls Use again
    // switches the service to another source and should feed that one from then on.
    ScriptedInput& script = world.runtime().Service<InputService>().Use<ScriptedInput>();

    std::vector<std::string> buttonTrace() const {
        std::vector<std::string> trace;
        for (const auto& frame : probe.frames) trace.push_back(frame.button);
        return trace;
    }
    // Needs at least one world.step() first, because back() on an empty vector is undefined.
    const InputProbe::Frame& last() const { return probe.frames.back(); }
};

using Trace = std::vector<std::string>;

TEST_F(InputTest, PressIsDownForOneFrameHeldUntilReleaseAndUpForOneFrame) {
    script.PressPointer({100, 200});
    world.step(3);
    // Both changes fall before the fourth frame, so the frame that reports "U" already shows the
    // pointer at {110, 200}.
    script.MovePointer({110, 200});
    script.ReleasePointer();
    world.step(2);

    EXPECT_EQ(buttonTrace(), (Trace{"DH", "H", "H", "U", "-"}));
    EXPECT_EQ(probe.frames[0].pointer, (Vector3{100, 200, 0}));
    EXPECT_EQ(probe.frames[3].pointer, (Vector3{110, 200, 0}));
    // Button 1 was never pressed, and an index as high as 7 also reads as false instead of
    // throwing.
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

TEST_F(InputTest, TapBetweenTwoFramesSpreadsOverTwoFrames) {
    // Press and release are queued with no frame between them. Merging them would hide the tap
    // from a component that polls once per frame, so the release has to show one frame later.
    script.Tap({5, 6});
    world.step(3);
    EXPECT_EQ(buttonTrace(), (Trace{"DH", "U", "-"}));

    // Press, release, press again: every change gets a frame of its own, in order.
    script.Tap({7, 8});
    script.PressPointer({9, 9});
    world.step(3);
    EXPECT_EQ(buttonTrace(), (Trace{"DH", "U", "-", "DH", "U", "DH"}));
    EXPECT_EQ(last().pointer, (Vector3{9, 9, 0}));
}

// The new source knows nothing of the press, so the release must come from the switch itself.
// Without it the button would stay held with nobody left to let go.
TEST_F(InputTest, ReplacingTheSourceReleasesWhatTheOldOneHeld) {
    script.PressPointer({1, 1});
    world.step();
    world.runtime().Service<InputService>().Use<ScriptedInput>();
    world.step(2);
    EXPECT_EQ(buttonTrace(), (Trace{"DH", "U", "-"}));
}

// Rows run in order on one finger, one frame each, and every row starts from the state the
// previous one left. A delta counts from the position in the previous frame: two moves from {15,
// 12} via {16, 12} to {20, 9} add up to {5, -3}, and a move to the same place stays Stationary.
TEST_F(InputTest, TouchPhasesAndDeltasFollowTheFinger) {
    struct Step {
        const char* what;
        std::function<void()> act;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<Step> steps = {
        {"touch", [&] { script.AddTouch(4, {10, 10}); }, TouchPhase::Began, {10, 10}, {0, 0}},
        {"move", [&] { script.MoveTouch(4, {15, 12}); }, TouchPhase::Moved, {15, 12}, {5, 2}},
        {"hold", [] {}, TouchPhase::Stationary, {15, 12}, {0, 0}},
        {"move to the same place", [&] { script.MoveTouch(4, {15, 12}); }, TouchPhase::Stationary, {15, 12}, {0, 0}},
        {"move twice in a frame", [&] {
             script.MoveTouch(4, {16, 12});
             script.MoveTouch(4, {20, 9});
         }, TouchPhase::Moved, {20, 9}, {5, -3}},
        {"lift", [&] { script.EndTouch(4); }, TouchPhase::Ended, {20, 9}, {0, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        world.step();
        SCOPED_TRACE(step.what);
        // ASSERT rather than EXPECT, because indexing touches[0] below would be undefined on an
        // empty list.
        ASSERT_EQ(last().touches.size(), 1u);
        const Touch& touch = last().touches[0];
        EXPECT_EQ(touch.fingerId, 4);
        EXPECT_EQ(touch.phase, step.phase);
        EXPECT_EQ(touch.position, step.position);
        EXPECT_EQ(touch.deltaPosition, step.delta);
    }
    // An ended touch is listed for exactly one frame. One step later the list is empty and index 0
    // is out of range.
    world.step();
    EXPECT_TRUE(last().touches.empty());
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, SeveralFingersKeepTheirOrderAndEndOnTheirOwn) {
    script.AddTouch(1, {0, 0});
    script.AddTouch(2, {50, 50});
    script.EndTouch(2);  // lifted in the frame it touched: ends in the next
    world.step();
    ASSERT_EQ(last().touches.size(), 2u);
    EXPECT_EQ(last().touches[1].phase, TouchPhase::Began);

    // Three things meet in this frame: finger 1 is cancelled, the postponed end of finger 2
    // arrives and finger 3 begins. The list keeps the order in which the fingers touched.
    script.AddTouch(3, {90, 90});
    script.CancelTouch(1);
    world.step();
    ASSERT_EQ(last().touches.size(), 3u);
    EXPECT_EQ(last().touches[0].fingerId, 1);
    EXPECT_EQ(last().touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(last().touches[1].fingerId, 2);
    EXPECT_EQ(last().touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(last().touches[2].fingerId, 3);
    EXPECT_EQ(last().touches[2].phase, TouchPhase::Began);

    // Fingers 1 and 2 drop out together and finger 3 moves from index 2 to index 0. An index is
    // therefore good for one frame only, while fingerId identifies the finger.
    world.step();
    ASSERT_EQ(last().touches.size(), 1u);
    EXPECT_EQ(last().touches[0].fingerId, 3);
    EXPECT_EQ(last().touches[0].phase, TouchPhase::Stationary);
}

// Touches also drive mouse button 0 and the pointer. Finger 3 owns both for frames 0 to 2. Finger
// 7 is still down in frame 3, yet the button stays idle and the pointer remains at {55, 60}, where
// finger 3 lifted.
TEST_F(InputTest, FirstFingerActsAsThePrimaryPointerUntilItLifts) {
    script.AddTouch(3, {50, 60});
    world.step();
    script.AddTouch(7, {500, 600});
    script.MoveTouch(3, {55, 60});
    world.step();
    script.EndTouch(3);
    world.step();
    script.MoveTouch(7, {510, 600});  // the second finger does not take over
    world.step();
    script.EndTouch(7);
    world.step();
    script.AddTouch(8, {1, 2});  // a new touch on an empty screen does
    world.step();

    EXPECT_EQ(buttonTrace(), (Trace{"DH", "H", "U", "-", "-", "DH"}));
    EXPECT_EQ(probe.frames[0].pointer, (Vector3{50, 60, 0}));
    EXPECT_EQ(probe.frames[1].pointer, (Vector3{55, 60, 0}));
    EXPECT_EQ(probe.frames[3].pointer, (Vector3{55, 60, 0}));
    EXPECT_EQ(probe.frames[5].pointer, (Vector3{1, 2, 0}));
}

TEST_F(InputTest, GyroscopeReportsTheAttitudeOnlyWhileEnabled) {
    const Quaternion tilted = Quaternion::Euler(10, 20, 30);
    script.SetAttitude(tilted);
    world.step();
    EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity());

    // Enabling takes effect without a step: the attitude the last frame took in becomes readable
    // at once. Until then the gyroscope answers identity, even though a value had been set.
    Input::gyro().SetEnabled(true);
    EXPECT_EQ(Input::gyro().attitude(), tilted);

    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    script.SetAttitude(turned);
    EXPECT_EQ(Input::gyro().attitude(), tilted) << "the new attitude belongs to the next frame";
    world.step();
    EXPECT_EQ(Input::gyro().attitude(), turned);
}

TEST_F(InputTest, DefaultAttitudeLooksStraightAhead) {
    Input::gyro().SetEnabled(true);
    world.step();
    // No attitude was set here, so this pins the resting value: it must convert to an unrotated
    // view. The second check shows that the two conversions undo each other.
    EXPECT_EQ(DeviceAttitude::ToViewRotation(Input::gyro().attitude()), Quaternion::identity());
    const Quaternion view = Quaternion::Euler(-20, 135, 5);
    EXPECT_EQ(DeviceAttitude::ToViewRotation(DeviceAttitude::FromViewRotation(view)), view);
}

TEST_F(InputTest, DeviceEventsFromAnotherThreadArriveInOrderAtTheNextFrame) {
    DeviceInput& device = world.runtime().Service<InputService>().Use<DeviceInput>();
    std::thread window([&] {
        device.PointerMove({3, 4});
        device.PointerButton(0, true);
        device.Key(KeyCode::R, true);
        device.PointerButton(0, false);  // waits a frame, and so does what follows
        device.PointerMove({30, 40});
        device.Key(KeyCode::R, false);
    });
    // Joining before the first step ensures that the whole sequence is queued when frame 0 begins.
    // Otherwise the split into frames would depend on thread timing.
    window.join();
    world.step(3);

    EXPECT_EQ(buttonTrace(), (Trace{"DH", "U", "-"}));
    EXPECT_EQ(probe.frames[0].pointer, (Vector3{3, 4, 0}));
    // The second change of button 0 closes frame 0, so the move to {30, 40} and the key release
    // queued behind it land in frame 1 together with the "U".
    EXPECT_EQ(probe.frames[1].pointer, (Vector3{30, 40, 0}));
    EXPECT_EQ(probe.frames[0].keys, "dh");
    EXPECT_EQ(probe.frames[1].keys, "u");
    EXPECT_EQ(probe.frames[2].keys, "");
}

TEST_F(InputTest, DeviceTouchesLiftWhereTheWindowSaysAndCountFromThePreviousFrame) {
    DeviceInput& device = world.runtime().Service<InputService>().Use<DeviceInput>();
    device.TouchDown(0, {100, 100});
    world.step();
    // The move and the lift fall into one frame and only the lift's position is reported. The
    // delta spans the whole frame, from {100, 100} to {110, 103}, not from the intermediate {104,
    // 100}.
    device.TouchMove(0, {104, 100});
    device.TouchUp(0, {110, 103});
    world.step();
    ASSERT_EQ(last().touches.size(), 1u);
    EXPECT_EQ(last().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(last().touches[0].position, (Vector2{110, 103}));
    EXPECT_EQ(last().touches[0].deltaPosition, (Vector2{10, 3}));
}

TEST(InputWithoutRuntime, ReadsAreNeutral) {
    // A plain TEST without the fixture, so no TestWorld is created here. A runtime still current
    // from elsewhere would make the reads below meaningless, hence the ASSERT.
    ASSERT_EQ(Runtime::Current(), nullptr);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3::zero());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // With no runtime, the request to enable has no effect and does not throw.
    Input::gyro().SetEnabled(true);
    EXPECT_FALSE(Input::gyro().enabled());
    EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity());
}

}  // namespace
