#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// Turns a phone's motion sensors into the gyroscope's attitude: the rates of the
/// gyroscope are integrated into the rotation of the camera that looks out of the back
/// of the phone held in landscape (top edge to the left), and the accelerometer, where
/// there is one, keeps that rotation level: its first reading sets the tilt at once,
/// later ones pull it toward gravity by kTiltCorrectionPerSecond while the phone is
/// not being shaken. Turning about the vertical has no reference and drifts as the
/// gyroscope does.
///
/// Sensor axes are the phone's, held upright in portrait: x to the right, y up, z out
/// of the screen toward the user; rates are radians per second, counter-clockwise
/// positive seen from the axis tip; acceleration is in metres per second squared,
/// pointing up at rest.
class SdlSensorAttitude {
public:
    static constexpr float kStandardGravity = 9.80665f;
    static constexpr float kTiltCorrectionPerSecond = 2.0f;

    /// Turns by `rates` held over `seconds`.
    void Rotate(const Vector3& rates, double seconds);
    /// A reading of the accelerometer, `seconds` after the previous one.
    void Gravity(const Vector3& acceleration, double seconds);

    /// The camera's rotation in the engine's axes (identity: upright, looking ahead).
    const Quaternion& view() const { return view_; }
    /// The same as the gyroscope reports it.
    Quaternion attitude() const;

private:
    /// A direction in the phone's axes as a direction in the camera's.
    static Vector3 CameraAxes(const Vector3& sensor);

    Quaternion view_ = Quaternion::identity();
    bool levelled_ = false;
};
