#include "camera/GyroController.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/xr/XRSettings.h"

void GyroController::Start() { Input::gyro().SetEnabled(true); }

void GyroController::Update() {
    if (XRSettings::enabled() || Application::isEditor()) {
        transform().SetLocalRotation(Quaternion::identity());
        return;
    }
    CheckDrag();
    transform().SetLocalRotation(ViewRotation());
}

void GyroController::CheckDrag() {
    if (Input::touchCount() != 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Moved) return;
    const float dx = touch.deltaPosition.x;
    if (std::fabs(dx) < static_cast<float>(Screen::width()) * kDragThreshold) return;
    dragYawDegrees += dx * DRAG_RATE;
}

Quaternion GyroController::ViewRotation() const {
    return Quaternion::Euler(0.0f, -dragYawDegrees, 0.0f) * Quaternion::Euler(90.0f, 0.0f, 0.0f) *
           Input::gyro().attitude() * Quaternion::Euler(0.0f, 0.0f, 180.0f);
}

void GyroController::Reflect(TypeBuilder<GyroController>& type) {
    type.privateField("dragYawDegrees", &GyroController::dragYawDegrees);
}
