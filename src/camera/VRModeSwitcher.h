#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

/// The two-mode camera switch (hand-held or head-mounted) on the viewer's camera. Every
/// press of the primary pointer button toggles the mode; the text on the object named
/// "ViewText" shows the world and local Euler angles of this transform, one line each.
///
/// A request writes `mode` at once and starts a routine that brings the VR subsystem in
/// line; requests never stop a routine that is still running, so quick toggles run side
/// by side and the last step to run decides the device state. Counted from the frame of
/// the request, SwitchToVR finishes 3 frames later when "cardboard" is already loaded and
/// 4 frames later otherwise (then the rig turns back to identity over 0.1 s), SwitchToNone
/// finishes 2 frames later.
///
/// The camera rig is the parent of this transform; the steps that turn it are skipped
/// when there is none, and the steps on the main camera are skipped without one. Without
/// a "ViewText" text the read-out is skipped (logged once at start).
class VRModeSwitcher : public Component {
public:
    enum class CameraMode : int { none = 0, VR = 1 };

    CameraMode mode = CameraMode::none;

    /// Nothing when `id` is the current mode; otherwise as SwitchMode(CameraMode).
    void SwitchMode(int id);
    /// Stores `id` and runs its routine, also when it is the current mode; a value outside
    /// the enumeration is stored and starts nothing.
    void SwitchMode(CameraMode id);
    /// VR → none and none → VR; any other stored value does nothing.
    void Switch();

    static void Reflect(TypeBuilder<VRModeSwitcher>& type);

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr float kRigTurnBackSeconds = 0.1f;

    Routine SwitchToVR();
    Routine SwitchToNone();
    void ResetCameras();
    void ShowRotation();
    Transform* Rig() const { return transform().parent(); }

    Ref<Text> text;
};
