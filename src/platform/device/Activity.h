#pragma once
#include <functional>

#include "platform/device/UiThread.h"
#include "platform/device/Window.h"

/// The application's current activity: its window and its user-interface thread.
class Activity {
public:
    /// Posts the task to the user-interface thread and returns at once. Tasks run in the
    /// order they were posted.
    void RunOnUiThread(std::function<void()> task) { uiThread_.Post(std::move(task)); }
    Window& window() { return window_; }

    /// Waits until the tasks posted so far have run.
    void FlushUiThread() { uiThread_.Flush(); }
    /// Runs the posted tasks and ends the user-interface thread.
    void Shutdown() { uiThread_.Stop(); }

private:
    Window window_;
    UiThread uiThread_;  // last: stopped before the window it may be using goes
};
