/*
 * Turns a per-frame physics raycast into paired start and leave calls on focus points by comparing
 * the point hit now with the remembered one. Both a miss and a hit on an object without a
 * FocusPoint end in Raycast_Leave. The two point references are set together and cleared together,
 * so between frames they name the same point. Outside play no ray is cast and the per-frame work
 * is the ring's style.
 */
#include "gaze/FocusRay.h"

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

SceneObject* FocusRay::Get_CurrentObj() const {
    FocusPoint* point = current_focuspoint.get();
    return point ? &point->sceneObject() : nullptr;
}

void FocusRay::Start() {
    if (Application::isPlaying() && !Application::isEditor() && fillAmountImage) fillAmountImage->SetFillAmount(0.0f);
}

void FocusRay::Update() {
    CastRay();
    if (!Application::isPlaying()) KeepRingStyle();
}

void FocusRay::CastRay() {
    if (!Application::isPlaying()) return;
    _FocusRay = Ray(transform().position(), transform().forward());
    RaycastHit hit;
    if (Physics::Raycast(_FocusRay, hit, Mathf::Infinity, Targetlayer)) {
        TurnMarker();
        // Only a point on the hit object itself counts, not one on its parents.
        if (FocusPoint* point = hit.sceneObject()->GetComponent<FocusPoint>()) {
            // Staying on the same point ends the frame here, so a look gets one On_FocusStart
            // however long it lasts.
            if (last_focuspoint == point) return;
            if (last_focuspoint) last_focuspoint->On_FocusLeave();
            // Both references change before On_FocusStart, so code run from that call already gets
            // the new object from Get_CurrentObj, while focus_status takes its new value after the
            // call returns.
            last_focuspoint = point;
            current_focuspoint = point;
            point->On_FocusStart(&sceneObject());
            focus_status = FocusEnum::Selecting;
            return;
        }
    }
    Raycast_Leave();
}

void FocusRay::Raycast_Leave() {
    // Makes the leave a one-time report: the first frame off the point clears the references
    // below, and later empty frames stop here.
    if (!current_focuspoint) return;
    focus_status = FocusEnum::NotDetecting;
    current_focuspoint->On_FocusLeave();
    current_focuspoint.reset();
    last_focuspoint.reset();
}

void FocusRay::TurnMarker() {
    if (!hit_point) return;
    Transform& marker = hit_point->transform();
    const Vector3 towardRay = transform().position() - marker.position();
    marker.SetEulerAngles(Quaternion::LookRotation(towardRay, Vector3::up()).eulerAngles());
}

void FocusRay::KeepRingStyle() {
    if (!fillAmountImage) return;
    Image& ring = *fillAmountImage;
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = static_cast<int>(Image::Origin360::Top);
    ring.fillClockwise = false;
}

void FocusRay::Reflect(TypeBuilder<FocusRay>& type) {
    type.field("focus_status", &FocusRay::focus_status)
        .field("Targetlayer", &FocusRay::Targetlayer)
        .field("_FocusRay", &FocusRay::_FocusRay)
        .field("current_focuspoint", &FocusRay::current_focuspoint)
        .field("fillAmountImage", &FocusRay::fillAmountImage)
        .field("hit_point", &FocusRay::hit_point);
}
