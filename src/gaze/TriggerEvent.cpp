/*
 * Keeps the focus point's finish list pointing at the button's click list, by comparing the two
 * lists each frame and assigning when they differ.
 */
#include "gaze/TriggerEvent.h"

#include "platform/core/TypeBuilder.h"

void TriggerEvent::Start() {
    button = GetComponent<Button>();
    focusPoint = GetComponent<FocusPoint>();
    if (button && focusPoint) OnTrigger = button->onClick;
}

void TriggerEvent::Update() {
    if (!button) return;
    OnTrigger = button->onClick;
    // SameListAs skips the assignment once the point already holds the button's list.
    if (focusPoint && !focusPoint->OnFinished.SameListAs(OnTrigger)) focusPoint->OnFinished = OnTrigger;
}

void TriggerEvent::CallTrigger() { OnTrigger.Invoke(); }

void TriggerEvent::Reflect(TypeBuilder<TriggerEvent>& type) {
    type.field("button", &TriggerEvent::button)
        .field("focusPoint", &TriggerEvent::focusPoint)
        .field("OnTrigger", &TriggerEvent::OnTrigger)
        .method("CallTrigger", &TriggerEvent::CallTrigger);
}
