#pragma once
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/AnimationCurve.h"

/// Spins the aircraft model about its vertical axis while the primary pointer drags
/// sideways, tilts its nose by `RotationX` over the heading phase, and turns the model a
/// tenth of the way toward the wanted rotation every frame, so that it glides to rest
/// after the finger lets go (the glide is counted in frames, not seconds).
///
/// A drag starts to turn the model only once the pointer has travelled strictly more
/// than 5 % of the screen width from the press point; that first step covers the whole
/// travel since the press, every later one the travel since the previous frame. Each
/// step is the travel in pixels × `Speed` × the fixed time step, clamped to ±`maxSpeed`;
/// a drag to the right lowers the yaw.
class AirplaneRotation : public Component {
public:
    /// Pitch in degrees as a function of `t`.
    AnimationCurve RotationX;
    /// Heading phase: |yaw of the current world rotation − 90| / 360, in [0, 0.75).
    float t = 0.0f;
    bool canRoll = true;
    /// Degrees of yaw per pixel of pointer travel, times the fixed time step.
    float Speed = 60.0f;
    /// Kept for scene data; not read.
    Vector3 euler{};
    /// Pointer position at the press, at every frame of an active drag and at the release.
    Vector2 lastTouchPos{};
    /// True from the moment a drag leaves the dead zone until the next press or release.
    bool Rolling = false;
    /// Wanted yaw in degrees.
    float moveY = 0.0f;
    /// Yaw step of the last drag frame, after clamping.
    float endSpeed = 0.0f;
    /// Largest yaw step per frame; at 0 a drag never turns the model.
    float maxSpeed = 0.0f;

    void setRoll(bool b) { canRoll = b; }
    void SetRolling(bool b) { Rolling = b; }

    static void Reflect(TypeBuilder<AirplaneRotation>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void ReadDrag();

    /// The rotation the model turns toward.
    Quaternion targetRotation = Quaternion::identity();
};
