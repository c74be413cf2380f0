/*
 * Answers from the current XRService; without one it reports a mono picture and an unturned head.
 */
#include "platform/xr/XRDevice.h"

#include "platform/xr/XRService.h"
#include "platform/xr/XRSettings.h"

bool XRDevice::stereo() {
    XRService* service = XRSettings::Service();
    return service && service->loadedDevice() && service->loadedDevice()->stereo;
}

Quaternion XRDevice::headPose() {
    XRService* service = XRSettings::Service();
    return service ? service->headPose() : Quaternion::identity();
}
