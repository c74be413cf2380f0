/*
 * Keeps a raycaster registered with the UiService from its enabling to its disabling.
 */
#include "platform/ui/BaseRaycaster.h"

#include "platform/ui/UiService.h"

void BaseRaycaster::OnEnable() {
    if (UiService* service = UiService::Current()) service->Add(*this);
}

void BaseRaycaster::OnDisable() {
    if (UiService* service = UiService::Existing()) service->Remove(*this);
}
