/*
 * Passes the positional tracking wish to the current XRService; without one, reads give false and
 * writes are lost.
 */
#include "platform/xr/InputTracking.h"

#include "platform/xr/XRService.h"
#include "platform/xr/XRSettings.h"

bool InputTracking::disablePositionalTracking() {
    XRService* service = XRSettings::Service();
    return service && service->disablePositionalTracking;
}

void InputTracking::SetDisablePositionalTracking(bool disable) {
    if (XRService* service = XRSettings::Service()) service->disablePositionalTracking = disable;
}
