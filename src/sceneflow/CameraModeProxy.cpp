/*
 * Forwards mode requests to the switch on the kept camera, looking it up anew on each call so that
 * no pointer is held between calls. Both requests pass through SwitchFor, which logs a failed
 * lookup and returns null, and the caller then does nothing.
 */
#include "sceneflow/CameraModeProxy.h"

#include <string>

#include "camera/CameraModeSwitch.h"
#include "camera/NerverDieCam.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

// Null both when no camera is kept and when its object lacks the component.
CameraModeSwitch* CameraModeProxy::KeptSwitch() {
    Camera* camera = NerverDieCam::immortalCam.get();
    return camera ? camera->GetComponent<CameraModeSwitch>() : nullptr;
}

CameraModeSwitch* CameraModeProxy::SwitchFor(const char* request) const {
    CameraModeSwitch* modeSwitch = KeptSwitch();
    if (!modeSwitch)
        Log::Error(Describe(this) + ": there is no kept camera with a CameraModeSwitch for " + request);
    return modeSwitch;
}

void CameraModeProxy::SwitchMode(int id) {
    if (CameraModeSwitch* modeSwitch = SwitchFor("SwitchMode")) modeSwitch->SwitchMode(id);
}

void CameraModeProxy::Switch() {
    if (CameraModeSwitch* modeSwitch = SwitchFor("Switch")) modeSwitch->Switch();
}

void CameraModeProxy::Reflect(TypeBuilder<CameraModeProxy>& type) {
    type.method("SwitchMode", &CameraModeProxy::SwitchMode).method("Switch", &CameraModeProxy::Switch);
}
