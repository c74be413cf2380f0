/*
 * Forwards the emulation switches to the XRService of the current runtime, which holds their
 * state; nothing is stored here.
 */
#include "platform/xr/HeadEmulation.h"

#include "platform/xr/XRService.h"
#include "platform/xr/XRSettings.h"

// Without a runtime the reads give the defaults of a fresh runtime.

bool HeadEmulation::enabled() {
    XRService* service = XRSettings::Service();
    return !service || service->headEmulationEnabled();
}

// Without a service the request is dropped, so enabled() goes on answering true.
void HeadEmulation::SetEnabled(bool enabled) {
    if (XRService* service = XRSettings::Service()) service->SetHeadEmulationEnabled(enabled);
}

bool HeadEmulation::controllerEmulationHoldsLock() {
    XRService* service = XRSettings::Service();
    return service && service->controllerEmulationHoldsLock();
}

void HeadEmulation::SetControllerEmulationHoldsLock(bool holds) {
    if (XRService* service = XRSettings::Service()) service->SetControllerEmulationHoldsLock(holds);
}

// Reads true without a service, matching enabled(), since the emulation holds the cursor while on.
bool HeadEmulation::mouseLocked() {
    XRService* service = XRSettings::Service();
    return !service || service->mouseLocked();
}
