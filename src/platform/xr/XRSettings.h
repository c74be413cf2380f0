#pragma once
#include <string>
#include <vector>

class XRService;

/// The VR subsystem of the current runtime, for components (see XRService). Without a
/// runtime the reads are neutral (no device, disabled) and the requests do nothing.
class XRSettings {
public:
    static std::string loadedDeviceName();
    /// Carried out at the input step of the next frame; the last request of a frame wins.
    static void LoadDeviceByName(const std::string& name);
    static bool enabled();
    static void SetEnabled(bool enabled);
    static bool isDeviceActive();
    /// The names LoadDeviceByName accepts ("" is no headset).
    static std::vector<std::string> supportedDevices();

private:
    friend class XRDevice;
    friend class InputTracking;
    friend class HeadEmulation;
    static XRService* Service();
};
