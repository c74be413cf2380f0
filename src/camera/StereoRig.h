#pragma once

class Transform;

/// What the mode switches share about the headset and the camera rig.
class StereoRig {
public:
    /// The head-mounted viewer's device; "" stands for no device.
    static constexpr const char* kCardboard = "cardboard";

    /// Whether the VR subsystem has "cardboard" loaded, in any letter case.
    static bool IsCardboardLoaded();

    /// Every enabled camera that renders for at least one eye goes back to its parent's
    /// origin with identity local rotation, and after each of them the rig (when given)
    /// gets identity world rotation.
    static void RecentreStereoCameras(Transform* rig);
};
