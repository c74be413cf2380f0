#pragma once
#include <string>
#include <vector>

/// A device the VR subsystem can load. The device named "" stands for no headset: the
/// subsystem can run with it (mono picture, no head tracking) but nothing is presented.
struct XRDeviceDescription {
    std::string name;
    /// Renders one picture per eye, side by side.
    bool stereo = false;
    /// Turns the view with the head (orientation only; no device here tracks position).
    bool tracksHead = false;

    static const std::vector<XRDeviceDescription>& Supported();
    /// The supported device of that name, ignoring letter case; nullptr when unknown.
    static const XRDeviceDescription* Find(const std::string& name);
};
