#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventSystem.h"

/// Moves the viewer between the hand-held mode (`none`), the panorama mode and the
/// head-mounted stereo mode (`VR`). Sits on the viewer's camera object next to its
/// FocusRay (the gaze ray, whose marker is its `hit_point`); scene data binds SwitchMode
/// and Switch.
///
/// A request writes `mode` at once and starts the mode's routine, which brings the VR
/// subsystem, the input modules on the event system's object, the gaze ray and its marker
/// and the canvases in line over the next frames. Counted from the frame of the request:
/// VR takes effect 1 frame later when "cardboard" is already loaded and 2 frames later
/// otherwise; Panorama 1 frame later with no device loaded and 2 otherwise; none always
/// 2 frames later. Requests never stop a running routine: routines started close together
/// run side by side, step by step, and the last step to run decides each flag.
///
/// The routines take their references as given: a missing event system, input
/// component, gaze ray, marker or canvas ends the routine at that step (logged).
class CameraModeSwitch : public Component {
public:
    enum class CameraMode : int { none = 0, Panorama = 1, VR = 2 };

    CameraMode mode = CameraMode::none;
    /// Its object carries the gaze-pointer module, the touch-and-mouse module and the
    /// base input source that the switch turns on and off.
    Ref<EventSystem> eventSystem;
    /// Shown in the head-mounted mode only.
    Ref<SceneObject> ProgressVR;
    Ref<SceneObject> WorldSapceCanvas;
    Ref<SceneObject> OverlayCanvas;

    /// Nothing when `id` is the current mode; otherwise as SwitchMode(CameraMode).
    void SwitchMode(int id);
    /// Stores `id` and runs its routine, also when it is the current mode; a value outside
    /// the enumeration is stored and starts nothing.
    void SwitchMode(CameraMode id);
    /// VR → none and none → VR; in any other mode it does nothing.
    void Switch();

    static void Reflect(TypeBuilder<CameraModeSwitch>& type);

protected:
    void Start() override;

private:
    Routine SwitchToVR();
    Routine SwitchToNone();
    Routine SwitchToPanorama();
    void ResetCameras();

    void UseGazeInput(bool gaze);
    void ShowGaze(bool shown);
    void ShowHeadMountedCanvases(bool headMounted);

    Ref<Transform> CamTransform;  // this component's own transform, set before the first frame
};
