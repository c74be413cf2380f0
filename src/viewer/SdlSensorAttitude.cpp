#include "viewer/SdlSensorAttitude.h"

#include <algorithm>
#include <cmath>

#include "platform/input/DeviceAttitude.h"
#include "platform/math/Mathf.h"

namespace {
// Readings this far from gravity's strength are motion, not the direction of up.
constexpr float kSteadyLow = 0.8f * SdlSensorAttitude::kStandardGravity;
constexpr float kSteadyHigh = 1.2f * SdlSensorAttitude::kStandardGravity;
}  // namespace

Vector3 SdlSensorAttitude::CameraAxes(const Vector3& sensor) {
    // In landscape the phone's x points up the screen and its y to the left; the camera
    // looks out of the back, against the phone's z.
    return {-sensor.y, sensor.x, -sensor.z};
}

void SdlSensorAttitude::Rotate(const Vector3& rates, double seconds) {
    if (!(seconds > 0)) return;
    // The engine's rotations turn clockwise about their axis, the sensor's the other way.
    const Vector3 axis = -1.0f * CameraAxes(rates);
    const float degrees = axis.magnitude() * static_cast<float>(seconds) * Mathf::Rad2Deg;
    if (degrees <= 0) return;
    view_ = Quaternion::Normalize(view_ * Quaternion::AngleAxis(degrees, axis));
}

void SdlSensorAttitude::Gravity(const Vector3& acceleration, double seconds) {
    const float strength = acceleration.magnitude();
    if (strength < kSteadyLow || strength > kSteadyHigh) return;
    const Vector3 upSeen = view_ * CameraAxes(acceleration);
    const Quaternion level = Quaternion::FromToRotation(upSeen, Vector3::up());
    const float share = levelled_ ? std::clamp(static_cast<float>(seconds) * kTiltCorrectionPerSecond, 0.0f, 1.0f) : 1.0f;
    view_ = Quaternion::Normalize(Quaternion::Slerp(Quaternion::identity(), level, share) * view_);
    levelled_ = true;
}

Quaternion SdlSensorAttitude::attitude() const { return DeviceAttitude::FromViewRotation(view_); }
