#pragma once

/// Head-tracking options of the current runtime's VR subsystem.
class InputTracking {
public:
    /// With positional tracking off the head pose changes orientation only. The devices
    /// supported here track orientation only, so this records the wish for the camera rig.
    static bool disablePositionalTracking();
    static void SetDisablePositionalTracking(bool disable);
};
