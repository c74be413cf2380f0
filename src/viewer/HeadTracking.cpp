/*
 * Copies the head pose of the active VR device into the local rotation of the cameras that render
 * for an eye, once per Animation step.
 */
#include "viewer/HeadTracking.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/xr/XRService.h"

void HeadTracking::OnFrameStep(FrameStep step) {
    // The last step before rendering: the updates that hold the camera still have run.
    if (step != FrameStep::Animation) return;
    const XRService* xr = runtime_.FindService<XRService>();
    const RenderService* render = runtime_.FindService<RenderService>();
    // loadedDevice() is dereferenced only after isDeviceActive() has returned true, so these tests
    // have to stay in this order.
    if (!xr || !render || !xr->isDeviceActive() || !xr->loadedDevice()->tracksHead) return;
    const Quaternion head = xr->headPose();
    for (Camera* camera : render->cameras())
        if (camera->stereoTargetEye != StereoTargetEyeMask::None) camera->transform().SetLocalRotation(head);
}
