/*
 * Forwards static calls to the XRService of whichever runtime is current. Service() looks that
 * service up anew on each call and nothing is cached, so a change of runtime takes effect at the
 * next call. A null result means there is no runtime, and each forwarding method tests for it
 * before use.
 */
#include "platform/xr/XRSettings.h"

#include "platform/core/Runtime.h"
#include "platform/xr/XRService.h"

XRService* XRSettings::Service() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<XRService>() : nullptr;
}

std::string XRSettings::loadedDeviceName() {
    XRService* service = Service();
    return service ? service->loadedDeviceName() : std::string();
}

void XRSettings::LoadDeviceByName(const std::string& name) {
    if (XRService* service = Service()) service->RequestDevice(name);
}

bool XRSettings::enabled() {
    XRService* service = Service();
    return service && service->enabled();
}

void XRSettings::SetEnabled(bool enabled) {
    if (XRService* service = Service()) service->SetEnabled(enabled);
}

bool XRSettings::isDeviceActive() {
    XRService* service = Service();
    return service && service->isDeviceActive();
}

// Reads the static device table, not the service, so the names are available without a runtime
// too.
std::vector<std::string> XRSettings::supportedDevices() {
    std::vector<std::string> names;
    for (const XRDeviceDescription& device : XRDeviceDescription::Supported()) names.push_back(device.name);
    return names;
}
