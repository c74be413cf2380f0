#include "camera/CameraModeSwitch.h"

#include <string>
#include <typeinfo>

#include "camera/StereoRig.h"
#include "gaze/FocusRay.h"
#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/BaseInput.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/xr/InputTracking.h"
#include "platform/xr/XRSettings.h"

namespace {
template <class T>
T& Require(const SceneObject& object, const char* what) {
    T* found = object.GetComponent<T>();
    if (!found) throw MissingReference("'" + object.name() + "' has no " + what);
    return *found;
}
}  // namespace

void CameraModeSwitch::Start() {
    InputTracking::SetDisablePositionalTracking(true);
    CamTransform = &transform();
}

void CameraModeSwitch::SwitchMode(int id) {
    if (id == static_cast<int>(mode)) return;
    SwitchMode(static_cast<CameraMode>(id));
}

void CameraModeSwitch::SwitchMode(CameraMode id) {
    mode = id;
    switch (id) {
        case CameraMode::VR: StartRoutine(SwitchToVR()); break;
        case CameraMode::Panorama: StartRoutine(SwitchToPanorama()); break;
        case CameraMode::none: StartRoutine(SwitchToNone()); break;
        default: break;  // stored as it came; nothing to switch to
    }
}

void CameraModeSwitch::Switch() {
    if (mode == CameraMode::VR) {
        mode = CameraMode::none;
        StartRoutine(SwitchToNone());
    } else if (mode == CameraMode::none) {
        mode = CameraMode::VR;
        StartRoutine(SwitchToVR());
    }
}

Routine CameraModeSwitch::SwitchToVR() {
    co_await NextFrame{};
    CamTransform->SetLocalRotation(Quaternion::identity());
    if (!StereoRig::IsCardboardLoaded()) {
        XRSettings::LoadDeviceByName(StereoRig::kCardboard);
        co_await NextFrame{};
    }
    XRSettings::SetEnabled(true);
    UseGazeInput(true);
    ShowGaze(true);
    ShowHeadMountedCanvases(true);
}

Routine CameraModeSwitch::SwitchToNone() {
    co_await NextFrame{};
    XRSettings::LoadDeviceByName("");
    co_await NextFrame{};
    XRSettings::SetEnabled(false);
    UseGazeInput(false);
    ShowGaze(false);
    ShowHeadMountedCanvases(false);
    ResetCameras();
}

Routine CameraModeSwitch::SwitchToPanorama() {
    co_await NextFrame{};
    if (XRSettings::loadedDeviceName() != "") {
        XRSettings::LoadDeviceByName("");
        co_await NextFrame{};
    }
    XRSettings::SetEnabled(true);
    ResetCameras();
}

void CameraModeSwitch::UseGazeInput(bool gaze) {
    const SceneObject& inputs = eventSystem->gameObject();
    Require<GazePointerInputModule>(inputs, "gaze pointer input module").SetEnabled(gaze);
    Require<StandaloneInputModule>(inputs, "touch-and-mouse input module").SetEnabled(!gaze);
    Require<BaseInput>(inputs, "base input source").SetEnabled(!gaze);
}

void CameraModeSwitch::ShowGaze(bool shown) {
    FocusRay& ray = Require<FocusRay>(gameObject(), "FocusRay");
    ray.SetEnabled(shown);
    ray.hit_point->gameObject().SetActive(shown);
}

void CameraModeSwitch::ShowHeadMountedCanvases(bool headMounted) {
    WorldSapceCanvas->SetActive(headMounted);
    OverlayCanvas->SetActive(!headMounted);
    ProgressVR->SetActive(headMounted);
}

void CameraModeSwitch::ResetCameras() {
    StereoRig::RecentreStereoCameras(transform().parent());
    CamTransform->SetRotation(Quaternion::identity());
}

void CameraModeSwitch::Reflect(TypeBuilder<CameraModeSwitch>& type) {
    type.field("mode", &CameraModeSwitch::mode)
        .field("eventSystem", &CameraModeSwitch::eventSystem)
        .field("ProgressVR", &CameraModeSwitch::ProgressVR)
        .field("WorldSapceCanvas", &CameraModeSwitch::WorldSapceCanvas)
        .field("OverlayCanvas", &CameraModeSwitch::OverlayCanvas)
        .privateField("CamTransform", &CameraModeSwitch::CamTransform)
        .method("SwitchMode", static_cast<void (CameraModeSwitch::*)(int)>(&CameraModeSwitch::SwitchMode))
        .method("Switch", &CameraModeSwitch::Switch);
}
