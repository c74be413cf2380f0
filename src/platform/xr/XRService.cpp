/*
 * Keeps the loaded VR device and whether it is enabled, and turns the eye cameras with the head.
 * RequestDevice() only queues a name; a later input step loads it, which leaves the subsystem
 * disabled if the device changed, so SetEnabled() has to follow the load.
 */
#include "platform/xr/XRService.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/DeviceAttitude.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"

namespace {
std::string SupportedNames() {
    std::string names;
    for (const XRDeviceDescription& device : XRDeviceDescription::Supported())
        names += (names.empty() ? "\"" : ", \"") + device.name + "\"";
    return names;
}
}  // namespace

// Starts with the "" device rather than null, so SetEnabled(true) is accepted before anything is
// requested.
XRService::XRService(Runtime& runtime) : runtime_(runtime), loaded_(XRDeviceDescription::Find("")) {}

void XRService::OnFrameStep(FrameStep step) {
    if (step == FrameStep::Input) CarryOutRequests();
    // The last step before rendering: the updates that hold the camera still have run.
    if (step == FrameStep::Animation) TurnEyeCamerasWithHead();
}

void XRService::RequestDevice(const std::string& name) { requests_.push_back({name, runtime_.frameCount()}); }

void XRService::CarryOutRequests() {
    // Requests made in this frame (before this step ran) wait for the next one.
    const uint64_t frame = runtime_.frameCount();
    // The newest due request wins: with "cardboard" and then "" asked for in frame 7, frame 8
    // loads just "".
    std::optional<std::string> last;
    std::vector<Request> waiting;
    for (Request& request : requests_) {
        if (request.frame < frame)
            last = std::move(request.name);
        else
            waiting.push_back(std::move(request));
    }
    requests_ = std::move(waiting);
    if (last) Load(*last);
}

// An unknown name is logged and also unloads the present device, leaving loaded_ null. Asking for
// the device already loaded changes nothing, so enabled_ survives.
void XRService::Load(const std::string& name) {
    const XRDeviceDescription* device = XRDeviceDescription::Find(name);
    if (!device)
        Log::Error("XR: cannot load device \"" + name + "\"; supported devices are " + SupportedNames());
    if (device == loaded_) return;
    loaded_ = device;
    enabled_ = false;
}

// Gives an empty string both for the "" device and when nothing is loaded.
std::string XRService::loadedDeviceName() const { return loaded_ ? loaded_->name : std::string(); }

void XRService::SetEnabled(bool enabled) {
    if (enabled && !loaded_) {
        Log::Warning("XR: cannot enable the VR subsystem: no device is loaded");
        return;
    }
    enabled_ = enabled;
}

bool XRService::isDeviceActive() const { return enabled_ && loaded_ && !loaded_->name.empty(); }

void XRService::TurnEyeCamerasWithHead() const {
    const RenderService* render = runtime_.FindService<RenderService>();
    if (!render || !isDeviceActive() || !loaded_->tracksHead) return;
    // Read once, so the eye cameras all get the same rotation. It replaces their local rotation,
    // and a turn of the parent transform still adds to it.
    const Quaternion head = headPose();
    for (Camera* camera : render->cameras())
        if (camera->stereoTargetEye != StereoTargetEyeMask::None) camera->transform().SetLocalRotation(head);
}

// With no input service the device counts as held upright.
Quaternion XRService::headPose() const {
    if (!isDeviceActive() || !loaded_->tracksHead) return Quaternion::identity();
    const InputService* input = runtime_.FindService<InputService>();
    return DeviceAttitude::ToViewRotation(input ? input->sensorAttitude() : DeviceAttitude::Upright());
}
