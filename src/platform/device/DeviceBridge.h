#pragma once

class Activity;

/// The operating system's application framework, for components, through the current
/// runtime's device service. Call from the main thread; the activity and its window may
/// then be used from any thread.
class DeviceBridge {
public:
    /// Throws std::logic_error without a runtime.
    static Activity& currentActivity();
    /// Waits until the tasks posted to the user-interface thread so far have run (tests,
    /// shutdown). Does nothing without a runtime.
    static void FlushUiThread();
};
