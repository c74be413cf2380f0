#pragma once
#include "platform/math/Quaternion.h"

/// The loaded VR device of the current runtime, for the camera rig and the renderer.
class XRDevice {
public:
    /// The loaded device renders one picture per eye (whether or not the subsystem is
    /// enabled; the picture is split only while it is).
    static bool stereo();
    /// The head rotation the device reports: while "cardboard" is loaded and enabled, the
    /// gyroscope's view rotation (DeviceAttitude::ToViewRotation), read at the time of the
    /// call; identity otherwise.
    static Quaternion headPose();
};
