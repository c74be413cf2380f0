/*
 * Tests the device layer: an activity whose tasks run on a UI thread of its own, and window
 * attributes that drive the screen brightness. Tests post tasks with RunOnUiThread and call
 * FlushUiThread before they look at the results. The activity belongs to the current runtime, so
 * the later tests cover shutdown with tasks still queued and calls made with no runtime at all.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/device/Activity.h"
#include "platform/device/DeviceBridge.h"
#include "platform/device/DeviceService.h"
#include "support/TestWorld.h"

namespace {

class DeviceBridgeTest : public ::testing::Test {
protected:
    TestWorld world;
    // Screen brightness is static and would carry over into the next test, one of which expects to
    // start at 1.0.
    void TearDown() override { Screen::SetBrightness(1.0f); }

    /// What the brightness control does: change the window's attributes on the UI thread.
    static void SetBrightnessOnUiThread(float brightness) {
        Activity& activity = DeviceBridge::currentActivity();
        activity.RunOnUiThread([&activity, brightness] {
            Window& window = activity.window();
            LayoutParams attributes = window.attributes();
            attributes.screenBrightness = brightness;
            window.setAttributes(attributes);
        });
    }
};

TEST_F(DeviceBridgeTest, TasksRunInOrderOnTheirOwnThread) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 50; ++i)
        DeviceBridge::currentActivity().RunOnUiThread([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    // Waits until the posted tasks are done. The two vectors have no lock, so reading them is only
    // correct after this.
    DeviceBridge::FlushUiThread();

    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    for (const auto& id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads.front());
    }
}

TEST_F(DeviceBridgeTest, BrightnessSetThroughTheWindowAttributesReachesTheScreen) {
    struct Case {
        float set;
        float screen;
    };
    // Values above 1 are cut to 1, and any negative value means no override, which gives full
    // brightness. A dim value precedes each negative one, so the return to 1.0 is a visible
    // change. The attributes keep the number as it was set: 1.5 stays 1.5 there while the screen
    // shows 1.0.
    for (Case c : {Case{0.3f, 0.3f}, Case{0.0f, 0.0f}, Case{1.5f, 1.0f}, Case{0.6f, 0.6f}, Case{-1.0f, 1.0f},
                   Case{0.2f, 0.2f}, Case{-0.5f, 1.0f}}) {
        SCOPED_TRACE(c.set);
        SetBrightnessOnUiThread(c.set);
        DeviceBridge::FlushUiThread();
        EXPECT_FLOAT_EQ(Screen::brightness(), c.screen);
        EXPECT_FLOAT_EQ(DeviceBridge::currentActivity().window().attributes().screenBrightness, c.set);
    }
}

TEST_F(DeviceBridgeTest, AttributesAreACopyUntilSetBack) {
    Window& window = DeviceBridge::currentActivity().window();
    EXPECT_FLOAT_EQ(window.attributes().screenBrightness, LayoutParams::kBrightnessOverrideNone);
    LayoutParams attributes = window.attributes();
    attributes.screenBrightness = 0.1f;
    EXPECT_FLOAT_EQ(window.attributes().screenBrightness, LayoutParams::kBrightnessOverrideNone);
    EXPECT_FLOAT_EQ(Screen::brightness(), 1.0f);

    // Called directly on the test's thread, so the effect can be checked without a flush.
    window.setAttributes(attributes);
    EXPECT_FLOAT_EQ(window.attributes().screenBrightness, 0.1f);
    EXPECT_FLOAT_EQ(Screen::brightness(), 0.1f);
}

TEST_F(DeviceBridgeTest, AFailingTaskIsLoggedAndTheNextOneRuns) {
    bool ranAfter = false;
    Activity& activity = DeviceBridge::currentActivity();
    activity.RunOnUiThread([] { throw std::runtime_error("window gone"); });
    activity.RunOnUiThread([&] {
        activity.FlushUiThread();  // on the UI thread itself: returns instead of waiting for itself
        ranAfter = true;
    });
    DeviceBridge::FlushUiThread();
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(Log::Contains("window gone"));
}

TEST_F(DeviceBridgeTest, AfterShutdownTasksAreDropped) {
    bool ran = false;
    // Shuts the service down early, while the runtime and its activity are still there to accept
    // the call.
    world.runtime().Service<DeviceService>().OnShutdown();
    DeviceBridge::currentActivity().RunOnUiThread([&] { ran = true; });
    DeviceBridge::FlushUiThread();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Log::Contains("dropped"));
}

TEST(DeviceBridgeShutdown, RunsThePostedTasksAndJoinsTheThread) {
    // Holds the first task back until the second has been posted, so that both are pending
    // together.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Declared outside the block, because the tasks may still write to it while the world is being
    // destroyed.
    std::vector<int> ran;
    {
        TestWorld world;
        Activity& activity = DeviceBridge::currentActivity();
        activity.RunOnUiThread([&, released] {
            released.wait();
            ran.push_back(1);
        });
        activity.RunOnUiThread([&] { ran.push_back(2); });
        // Has to come before the end of the block: shutdown joins the thread, which would wait for
        // ever on the first task.
        release.set_value();
    }  // the runtime shuts down here, with the second task still queued or running
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(DeviceBridgeWithoutRuntime, HasNoActivity) {
    // The check is only meaningful if no earlier test has left a runtime behind.
    ASSERT_EQ(Runtime::Current(), nullptr);
    EXPECT_THROW(DeviceBridge::currentActivity(), std::logic_error);
    // Flushing without a runtime must return quietly, unlike asking for the activity.
    DeviceBridge::FlushUiThread();
}

}  // namespace
