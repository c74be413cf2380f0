/*
 * A look runs as per-frame routines that watch ray_targetobject to learn whether it is still going
 * on. On_FocusStart sets that reference, and On_FocusLeave and On_FocusEnd clear it. A Triggerable
 * point runs a dwell routine that starts the selecting routine beside it and calls On_FocusEnd
 * when time is up. A HoverOnly point runs the selecting routine alone.
 */
#include "gaze/FocusPoint.h"

#include "gaze/FocusRay.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

void FocusPoint::On_FocusStart(SceneObject* input_rayobj) {
    if (!Activate) return;
    ray_targetobject = input_rayobj;
    if (focusType == FocusType::Triggerable) {
        coro = StartRoutine(on_FocusStart());
    } else {
        OnStart.Invoke();
        // Here coro holds the selecting routine itself, so On_FocusLeave stops it directly; in the
        // other branch coro holds the dwell.
        coro = StartRoutine(on_FocusSelect());
    }
}

void FocusPoint::On_FocusLeave() {
    // A selecting routine started by the dwell is not stopped here: it ends on its next
    // step, as the ray object is emptied below.
    if (coro) StopRoutine(coro);
    // The ring is reached through ray_targetobject, so it has to be emptied before that reference
    // is cleared.
    SetFillAmount(0.0f);
    ray_targetobject.reset();
    OnLeave.Invoke();
}

void FocusPoint::On_FocusSelect() { StartRoutine(on_FocusSelect()); }

void FocusPoint::On_FocusEnd() {
    if (Look_Once) {
        if (Collider* collider = GetComponentInChildren<Collider>()) collider->SetEnabled(false);
    }
    SetFillAmount(0.0f);
    ray_targetobject.reset();
    // This value stays after the look, because the selecting loop stops writing currentcd once the
    // ray object is empty.
    currentcd = CDTime;
    OnFinished.Invoke();
}

void FocusPoint::TriggerActivate(bool input) {
    Activate = input;
    // On_FocusEnd runs even when nobody is looking, so OnFinished is reported then too. During a
    // look it empties the ray object, which makes the running routines end at their next step.
    if (!input) On_FocusEnd();
}

void FocusPoint::SetFillAmount(float value) {
    FillAmount = value;
    if (!ray_targetobject) return;
    FocusRay* ray = ray_targetobject->GetComponent<FocusRay>();
    if (ray && ray->fillAmountImage) ray->fillAmountImage->SetFillAmount(value);
}

Routine FocusPoint::on_FocusStart() {
    nowTime = Time::realtimeSinceStartup();
    currentcd = 0.0f;
    OnStart.Invoke();
    StartRoutine(on_FocusSelect());
    // The clock is read again so that time spent in OnStart handlers does not count towards the
    // dwell; the first reading serves the selecting routine started above.
    nowTime = Time::realtimeSinceStartup();
    for (;;) {
        // A RequireTime of 0 finishes on the first pass and so never reaches the division below.
        // With 3, a pass 1.5 seconds in sets the fill to 0.5.
        if (Time::realtimeSinceStartup() - nowTime >= RequireTime) {
            On_FocusEnd();
            co_return;
        }
        SetFillAmount((Time::realtimeSinceStartup() - nowTime) / RequireTime);
        if (!ray_targetobject) co_return;
        co_await NextFrame{};
        // Tested again before the clock: a look that ended during the wait (finished by
        // TriggerActivate, or its ray destroyed) must not finish a second time.
        if (!ray_targetobject) co_return;
    }
}

Routine FocusPoint::on_FocusSelect() {
    while (ray_targetobject) {
        currentcd = Time::realtimeSinceStartup() - nowTime;
        OnSelecting.Invoke();
        co_await NextFrame{};
    }
}

void FocusPoint::Reflect(TypeBuilder<FocusPoint>& type) {
    type.field("focusType", &FocusPoint::focusType)
        .field("Activate", &FocusPoint::Activate)
        .field("Look_Once", &FocusPoint::Look_Once)
        .field("RequireTime", &FocusPoint::RequireTime)
        .field("CDTime", &FocusPoint::CDTime)
        .field("OnStart", &FocusPoint::OnStart)
        .field("OnSelecting", &FocusPoint::OnSelecting)
        .field("OnLeave", &FocusPoint::OnLeave)
        .field("OnFinished", &FocusPoint::OnFinished)
        .field("FillAmount", &FocusPoint::FillAmount)
        .method("On_FocusStart", &FocusPoint::On_FocusStart)
        .method("On_FocusLeave", &FocusPoint::On_FocusLeave)
        .method("On_FocusSelect", &FocusPoint::On_FocusSelect)
        .method("On_FocusEnd", &FocusPoint::On_FocusEnd)
        .method("TriggerActivate", &FocusPoint::TriggerActivate);
}
