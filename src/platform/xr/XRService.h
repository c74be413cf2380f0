#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RuntimeService.h"
#include "platform/math/Quaternion.h"
#include "platform/xr/XRDeviceDescription.h"

class Runtime;

/// The VR subsystem of one runtime: which device is loaded, whether the subsystem runs,
/// the head pose it reports, and the VR SDK's desktop head emulation.
///
/// While a head-tracking device is active, every enabled camera that renders for an eye
/// takes the head pose as its local rotation each frame, after the frame's updates and
/// before it renders: its children (the gaze ring and marker) turn with it, and the gaze
/// ray of the next frame looks where the head looked. Headless runs get the same from the
/// scripted gyroscope.
///
/// A runtime starts with the device "" (no headset) loaded and the subsystem disabled.
/// Device loads are requests carried out at the input step of the frame after the one
/// that asked; of several requests in one frame the last wins. Loading a different device
/// leaves the subsystem disabled until it is enabled again. A name that is not supported
/// logs an error and leaves no device loaded at all; the subsystem cannot be enabled then.
class XRService : public RuntimeService {
public:
    explicit XRService(Runtime& runtime);

    void OnFrameStep(FrameStep step) override;

    void RequestDevice(const std::string& name);
    /// "" when no headset, or no device at all, is loaded.
    std::string loadedDeviceName() const;
    /// The loaded device; nullptr when none is loaded.
    const XRDeviceDescription* loadedDevice() const { return loaded_; }

    bool enabled() const { return enabled_; }
    /// Enabling needs a loaded device; without one it logs and the subsystem stays off.
    void SetEnabled(bool enabled);
    /// Enabled with a headset that presents a picture (not with the device "").
    bool isDeviceActive() const;
    /// The head rotation the loaded device reports: the gyroscope's view rotation while
    /// a head-tracking device is active, identity otherwise.
    Quaternion headPose() const;

    bool disablePositionalTracking = false;

    bool headEmulationEnabled() const { return headEmulation_; }
    void SetHeadEmulationEnabled(bool enabled) { headEmulation_ = enabled; }
    bool controllerEmulationHoldsLock() const { return controllerHoldsLock_; }
    void SetControllerEmulationHoldsLock(bool holds) { controllerHoldsLock_ = holds; }
    /// The desktop emulation holds the mouse cursor while either emulation needs it.
    bool mouseLocked() const { return headEmulation_ || controllerHoldsLock_; }

private:
    struct Request {
        std::string name;
        uint64_t frame;
    };

    void CarryOutRequests();
    void Load(const std::string& name);
    void TurnEyeCamerasWithHead() const;

    Runtime& runtime_;
    const XRDeviceDescription* loaded_;
    bool enabled_ = false;
    std::vector<Request> requests_;
    bool headEmulation_ = true;  // desktop and edit runs emulate the head with the mouse
    bool controllerHoldsLock_ = false;
};
