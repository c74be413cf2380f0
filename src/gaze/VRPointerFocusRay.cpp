/*
 * Runs two countdowns in sequence, a hover count and a cool-down, and clicks at the point where
 * the first hands over to the second. Update refreshes the module and the element each frame, and
 * its early returns freeze both counts where they are.
 */
#include "gaze/VRPointerFocusRay.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"

void VRPointerFocusRay::Start() {
    hoveringTime = HoverTime;
    // Must start at exactly CDTime, because Update takes equality with it as the sign that no
    // cool-down has begun.
    cdTime = CDTime;
}

void VRPointerFocusRay::Update() {
    inputModuleImpl = GazePointerInputModule::FindInputModule();
    if (!inputModuleImpl) return;
    PointerEventData* pointer = inputModuleImpl->Impl().CurrentEventData();
    if (!pointer) return;
    currentObject = pointer->pointerCurrentRaycast.gameObject;
    if (!IsClickable(*pointer)) return;

    if (currentObject != lastObject) {
        // The cool-down is not reset here: what is left of it runs after the new element's hover
        // count, and a fresh hover count follows before the next click.
        lastObject = currentObject;
        hoveringTime = HoverTime;
    }
    hoveringTime -= Time::fixedDeltaTime();
    if (hoveringTime > 0.0f) return;

    // True just for the first frame of a cool-down, which gives one click per cycle. With
    // HoverTime 1, CDTime 2 and a step of 0.02, clicks on one element come about 150 frames apart.
    if (cdTime == CDTime) {
        Click(*pointer);
        Log::Info("Focus Point");
    }
    cdTime -= Time::fixedDeltaTime();
    if (cdTime < 0.0f) {
        cdTime = CDTime;
        hoveringTime = HoverTime;
    }
}

bool VRPointerFocusRay::IsClickable(const PointerEventData& pointer) const {
    if (pointer.pointerPress) return true;
    const GazeEventExecutor& executor = inputModuleImpl->Impl().EventExecutor();
    SceneObject* over = currentObject.get();
    return executor.GetEventHandler<IPointerClickHandler>(over) || executor.GetEventHandler<IDragHandler>(over);
}

void VRPointerFocusRay::Click(PointerEventData& pointer) {
    SceneObject* element = currentObject.get();
    if (!element) return;
    // The EventTrigger goes first; on an element that has both, the button's list is not invoked
    // from here.
    if (auto* trigger = element->GetComponent<EventTrigger>()) {
        trigger->OnPointerClick(pointer);
    } else if (auto* button = element->GetComponent<Button>()) {
        button->onClick.Invoke();
    }
}

void VRPointerFocusRay::Reflect(TypeBuilder<VRPointerFocusRay>& type) {
    type.field("HoverTime", &VRPointerFocusRay::HoverTime)
        .field("CDTime", &VRPointerFocusRay::CDTime)
        .field("currentObject", &VRPointerFocusRay::currentObject);
}
