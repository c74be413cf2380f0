#include "gaze/FocusPoint_Trigger.h"

#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

void FocusPoint_Trigger::Start() {
    // The list is shared with whoever holds a copy of it, so the entry must not outlive
    // the point.
    Ref<FocusPoint_Trigger> self(this);
    OnSelecting.AddListener([self] {
        if (FocusPoint_Trigger* point = self.get()) point->RaySelecting();
    });
}

void FocusPoint_Trigger::RaySelecting() {
    if (IsTrigger && currentcd > CDTime) On_TriggerEnter();
}

void FocusPoint_Trigger::On_TriggerEnter() {
    TriggerEvent.Invoke();
    IsTrigger = false;
    nowTime = Time::realtimeSinceStartup();
}

void FocusPoint_Trigger::Reflect(TypeBuilder<FocusPoint_Trigger>& type) {
    type.field("IsTrigger", &FocusPoint_Trigger::IsTrigger)
        .field("TriggerEvent", &FocusPoint_Trigger::TriggerEvent)
        .method("On_TriggerEnter", &FocusPoint_Trigger::On_TriggerEnter);
}
