/*
 * Turns clicks and bound calls into one of two routines that load or unload the headset device
 * over several frames and then straighten the cameras. Update polls the button and refreshes the
 * read-out. Switch and the SwitchMode overloads write mode before starting a routine, so the next
 * request is already compared with the new value, while the routines themselves never read mode.
 */
#include "camera/VRModeSwitcher.h"

#include "camera/StereoRig.h"
#include "camera/VectorText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tweening/Tweens.h"
#include "platform/xr/InputTracking.h"
#include "platform/xr/XRSettings.h"

namespace {
constexpr const char* kViewTextName = "ViewText";
constexpr const char* kPivotName = "Pivot";

Transform* MainCameraTransform() {
    Camera* camera = Camera::main();
    return camera ? &camera->transform() : nullptr;
}
}  // namespace

void VRModeSwitcher::Start() {
    InputTracking::SetDisablePositionalTracking(true);
    if (Transform* rig = Rig()) rig->SetRotation(Quaternion::identity());
    SceneObject* viewText = SceneObject::Find(kViewTextName);
    text = viewText ? viewText->GetComponent<Text>() : nullptr;
    if (!text) Log::Warning(Describe(this) + ": no text on an object named \"ViewText\"; the rotation is not shown");
}

void VRModeSwitcher::Update() {
    if (Input::GetMouseButtonDown(0)) Switch();
    ShowRotation();
}

void VRModeSwitcher::ShowRotation() {
    if (!text) return;
    text->text = VectorText::Format(transform().eulerAngles()) + "\r\n" +
                 VectorText::Format(transform().localEulerAngles());
}

void VRModeSwitcher::SwitchMode(int id) {
    if (id == static_cast<int>(mode)) return;
    SwitchMode(static_cast<CameraMode>(id));
}

void VRModeSwitcher::SwitchMode(CameraMode id) {
    mode = id;
    if (id == CameraMode::VR) StartRoutine(SwitchToVR());
    else if (id == CameraMode::none) StartRoutine(SwitchToNone());
}

// The branches exclude each other, so the value written in the first is not tested again by the
// second and one call toggles once.
void VRModeSwitcher::Switch() {
    if (mode == CameraMode::VR) {
        mode = CameraMode::none;
        StartRoutine(SwitchToNone());
    } else if (mode == CameraMode::none) {
        mode = CameraMode::VR;
        StartRoutine(SwitchToVR());
    }
}

Routine VRModeSwitcher::SwitchToVR() {
    co_await NextFrame{};
    if (Transform* camera = MainCameraTransform()) camera->SetLocalRotation(Quaternion::identity());
    if (!StereoRig::IsCardboardLoaded()) {
        XRSettings::LoadDeviceByName(StereoRig::kCardboard);
        // A frame passes between the load request and the enabling below; this wait is the extra
        // frame of the case where the device was not loaded yet.
        co_await NextFrame{};
    }
    XRSettings::SetEnabled(true);
    co_await NextFrame{};

    // Hang the camera under a pivot for a frame and turn the rig to the camera's view, so
    // that the rig can then turn back to identity with the camera on it.
    Ref<SceneObject> pivot = &SceneObject::Create(kPivotName);
    // The rig is read before the camera moves: if this transform is the main camera, Rig() would
    // return the pivot afterwards. Both are held as Ref and tested again after the wait, because
    // either object may be destroyed meanwhile.
    Ref<Transform> rig = Rig();
    Ref<Transform> camera = MainCameraTransform();
    if (camera) camera->SetParent(&pivot->transform(), true);
    // A camera facing yaw 30 gives the rig yaw 30, and the tween below then turns the rig from 30
    // to 0.
    if (rig && camera) rig->SetRotation(camera->rotation());
    co_await NextFrame{};

    if (camera) camera->SetParent(rig.get(), true);
    if (rig) Tweens::Rotation(*rig, Quaternion::identity(), kRigTurnBackSeconds);
    // The pivot goes last, once the camera no longer hangs under it.
    if (pivot) Object::Destroy(pivot.get());
}

Routine VRModeSwitcher::SwitchToNone() {
    co_await NextFrame{};
    XRSettings::LoadDeviceByName("");
    co_await NextFrame{};
    XRSettings::SetEnabled(false);
    ResetCameras();
}

// The shared pass skips cameras that render for no eye, so the main camera is set separately. It
// gets identity world rotation, which holds even when an ancestor is turned.
void VRModeSwitcher::ResetCameras() {
    StereoRig::RecentreStereoCameras(Rig());
    if (Transform* camera = MainCameraTransform()) camera->SetRotation(Quaternion::identity());
}

void VRModeSwitcher::Reflect(TypeBuilder<VRModeSwitcher>& type) {
    // The cast in the SwitchMode entry picks the int overload, since the name alone would be
    // ambiguous.
    type.field("mode", &VRModeSwitcher::mode)
        .privateField("text", &VRModeSwitcher::text)
        .method("SwitchMode", static_cast<void (VRModeSwitcher::*)(int)>(&VRModeSwitcher::SwitchMode))
        .method("Switch", &VRModeSwitcher::Switch);
}
