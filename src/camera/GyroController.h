#pragma once
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

/// Steers its object (the camera) in the hand-held mode: the phone's gyroscope attitude
/// gives the view direction and a sideways finger drag adds a yaw offset. While the VR
/// subsystem is enabled (the headset tracks the head) and inside the editing tools it
/// holds the local rotation at identity instead and reads no drags.
class GyroController : public Component {
public:
    /// Degrees of yaw per pixel of horizontal finger movement.
    static constexpr float DRAG_RATE = 0.2f;
    /// A drag step shorter than this fraction of the screen width is a jitter, not a drag.
    static constexpr float kDragThreshold = 0.002f;

    static void Reflect(TypeBuilder<GyroController>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void CheckDrag();
    /// (0, −dragYawDegrees, 0) · (90, 0, 0) · attitude · (0, 0, 180), the rightmost applied
    /// first: the sensor frame turned into the engine's axes, then the drag yaw on top.
    Quaternion ViewRotation() const;

    // Accumulated drag yaw in degrees; kept for the component's life, across mode changes.
    float dragYawDegrees = 0.0f;
};
