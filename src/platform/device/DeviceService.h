#pragma once
#include "platform/core/RuntimeService.h"
#include "platform/device/Activity.h"

class Runtime;

/// The bridge to the operating system's application framework for one runtime: the
/// current activity. At shutdown the tasks posted to its user-interface thread run and
/// the thread is joined.
class DeviceService : public RuntimeService {
public:
    explicit DeviceService(Runtime&) {}

    Activity& currentActivity() { return activity_; }
    void OnShutdown() override { activity_.Shutdown(); }

private:
    Activity activity_;
};
