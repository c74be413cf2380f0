#pragma once
#include "platform/math/Quaternion.h"

/// Conversions between the gyroscope's attitude (the phone's orientation in the sensor's
/// own frame) and the rotation of a camera that looks out of the back of the phone held in
/// landscape, in the engine's axes.
class DeviceAttitude {
public:
    /// The camera rotation for an attitude: (90, 0, 0) · attitude · (0, 0, 180) in Euler
    /// degrees, the rightmost factor applied first.
    static Quaternion ToViewRotation(const Quaternion& attitude);
    /// The attitude whose view rotation is `view` (the inverse of ToViewRotation).
    static Quaternion FromViewRotation(const Quaternion& view);
    /// The attitude of a phone held upright and level, looking along the engine's forward
    /// axis: what a device at rest in front of the user reports, and the starting attitude
    /// of every input source.
    static Quaternion Upright();
};
