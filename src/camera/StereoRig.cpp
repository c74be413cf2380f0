/*
 * Checks which headset device is loaded and puts the stereo cameras back to their rest pose; no
 * state is kept between calls, so each call reads the engine's current device name and camera
 * list.
 */
#include "camera/StereoRig.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/xr/XRSettings.h"

namespace {
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values;
    // names of different length compare unequal.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

bool StereoRig::IsCardboardLoaded() { return EqualIgnoringCase(XRSettings::loadedDeviceName(), kCardboard); }

void StereoRig::RecentreStereoCameras(Transform* rig) {
    for (Camera* camera : Camera::allCameras()) {
        if (camera->stereoTargetEye == StereoTargetEyeMask::None) continue;
        camera->transform().SetLocalPosition(Vector3::zero());
        camera->transform().SetLocalRotation(Quaternion::identity());
        if (rig) rig->SetRotation(Quaternion::identity());
    }
}
