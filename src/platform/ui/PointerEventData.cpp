/*
 * Looks up the cameras behind the pointer's current and press hits through the raycaster stored in
 * each, giving nullptr without one.
 */
#include "platform/ui/PointerEventData.h"

#include "platform/ui/BaseRaycaster.h"

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* module = pointerCurrentRaycast.module.get();
    return module ? module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* module = pointerPressRaycast.module.get();
    return module ? module->eventCamera() : nullptr;
}
