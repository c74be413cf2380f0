/*
 * Converts between sensor attitude and camera rotation by multiplying with two fixed rotations,
 * one on each side.
 */
#include "platform/input/DeviceAttitude.h"

namespace {
Quaternion SensorToEngine() { return Quaternion::Euler(90.0f, 0.0f, 0.0f); }
Quaternion ScreenToCamera() { return Quaternion::Euler(0.0f, 0.0f, 180.0f); }
}  // namespace

Quaternion DeviceAttitude::ToViewRotation(const Quaternion& attitude) {
    return SensorToEngine() * attitude * ScreenToCamera();
}

Quaternion DeviceAttitude::FromViewRotation(const Quaternion& view) {
    // Quaternion products do not commute, so each inverse must stand on the side of the factor it
    // cancels: S⁻¹ · (S · a · C) · C⁻¹ = a.
    return Quaternion::Inverse(SensorToEngine()) * view * Quaternion::Inverse(ScreenToCamera());
}

// Derived from the identity view, so it follows any change to the two fixed rotations.
Quaternion DeviceAttitude::Upright() { return FromViewRotation(Quaternion::identity()); }
