/*
 * Pointer events set or clear isHovering, and Update does the timing from that flag. Each resting
 * frame first counts hoveringTime down, and once that has run out, the frame goes to the click and
 * cool-down step until it refills hoveringTime.
 */
#include "gaze/EventFocusPoint.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

void EventFocusPoint::OnPointerEnter(PointerEventData&) {
    OnEnter.Invoke();
    isHovering = true;
    hoveringTime = HoverTime;
}

void EventFocusPoint::OnPointerExit(PointerEventData&) {
    OnExit.Invoke();
    isHovering = false;
}

void EventFocusPoint::OnPointerClick(PointerEventData&) { OnClick.Invoke(); }

void EventFocusPoint::Update() {
    if (!isHovering) {
        // Without a resting pointer nothing clicks, whatever HoverTime says.
        ResetHover();
        return;
    }
    CountHover();
    if (hoveringTime > 0.0f) return;
    ClickOrCoolDown();
}

void EventFocusPoint::OnDisable() { isHovering = false; }

void EventFocusPoint::CountHover() {
    OnHover.Invoke();
    hoveringTime -= Time::deltaTime();
    // With HoverTime 2 and 0.5 seconds left this gives 0.75. The test keeps a HoverTime of 0 out
    // of the division.
    progress = HoverTime > 0.0f ? 1.0f - hoveringTime / HoverTime : 1.0f;
}

void EventFocusPoint::ResetHover() {
    hoveringTime = HoverTime;
    cdTime = CDTime;
    progress = 0.0f;
}

void EventFocusPoint::ClickOrCoolDown() {
    // Exact equality works because cdTime is copied from CDTime. The subtraction below then breaks
    // it, so later cool-down frames do not click again.
    if (cdTime == CDTime) {
        OnClick.Invoke();
        Log::Info("Focus Point");
    }
    cdTime -= Time::fixedDeltaTime();
    if (cdTime < 0.0f) {
        cdTime = CDTime;
        hoveringTime = HoverTime;
    }
}

void EventFocusPoint::Reflect(TypeBuilder<EventFocusPoint>& type) {
    type.field("OnEnter", &EventFocusPoint::OnEnter)
        .field("OnExit", &EventFocusPoint::OnExit)
        .field("OnClick", &EventFocusPoint::OnClick)
        .field("OnHover", &EventFocusPoint::OnHover)
        .field("isHovering", &EventFocusPoint::isHovering)
        .field("HoverTime", &EventFocusPoint::HoverTime)
        .field("CDTime", &EventFocusPoint::CDTime)
        .field("progress", &EventFocusPoint::progress);
}
