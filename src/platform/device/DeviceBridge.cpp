/*
 * Finds the current runtime's device service and passes calls on to its activity. Asking for the
 * activity requires a runtime, while flushing tolerates the lack of one.
 */
#include "platform/device/DeviceBridge.h"

#include <stdexcept>

#include "platform/core/Runtime.h"
#include "platform/device/DeviceService.h"

Activity& DeviceBridge::currentActivity() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("DeviceBridge::currentActivity: no runtime");
    return runtime->Service<DeviceService>().currentActivity();
}

void DeviceBridge::FlushUiThread() {
    // Uses FindService and checks for null, because without a device service there are no posted
    // tasks to wait for.
    if (Runtime* runtime = Runtime::Current())
        if (DeviceService* service = runtime->FindService<DeviceService>()) service->currentActivity().FlushUiThread();
}
