/*
 * Runs one input module per frame and gathers what lies under a pointer. Process chooses the
 * module anew on each call and, when the choice changed, deactivates the old one before activating
 * the new one, then lets it process. RaycastAll has the enabled raycasters append to one list and
 * sorts it front to back. Calls into modules and raycasters go through Runtime::Guard, and the
 * component joins the UI service when enabled and leaves it when disabled.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiService.h"

namespace {
/// Whether `a` gets the events before `b`: one lexicographic key, so the order is strict.
bool InFrontOf(const RaycastResult& a, const RaycastResult& b) {
    if (a.onOverlay != b.onOverlay) return a.onOverlay;
    // Distance outranks sorting order: with equal overlay flags, a hit at 2 with order 0 comes
    // before one at 3 with order 10.
    if (a.sortingDistance != b.sortingDistance) return a.sortingDistance < b.sortingDistance;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
}  // namespace

EventSystem* EventSystem::current() {
    UiService* service = UiService::Existing();
    return service ? service->currentEventSystem() : nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    UiService* service = UiService::Existing();
    if (!service) return;
    for (BaseRaycaster* raycaster : service->raycasters()) {
        if (!raycaster->isActiveAndEnabled()) continue;
        Runtime::Guard(raycaster, "a raycast", [&] { raycaster->Raycast(eventData, results); });
    }
    std::stable_sort(results.begin(), results.end(), InFrontOf);
    // Until here the index was the last sort key; now it becomes the final rank, so this must
    // follow the sort.
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

BaseInputModule* EventSystem::ChooseModule() const {
    for (BaseInputModule* module : sceneObject().GetComponents<BaseInputModule>())
        if (module->isActiveAndEnabled()) return module;
    return nullptr;
}

void EventSystem::SwitchTo(BaseInputModule* module) {
    // A null request does not return early: it still resets the reference below, and deactivates a
    // module only if the reference yields one.
    if (module == currentModule_.get() && currentModule_) return;
    if (BaseInputModule* previous = currentModule_.get())
        Runtime::Guard(previous, "deactivating the input module", [previous] { previous->DeactivateModule(); });
    currentModule_ = Ref<BaseInputModule>(module);
    if (module) Runtime::Guard(module, "activating the input module", [module] { module->ActivateModule(); });
}

void EventSystem::Process() {
    SwitchTo(ChooseModule());
    if (BaseInputModule* module = currentModule_.get())
        Runtime::Guard(module, "processing input", [module] { module->Process(); });
}

void EventSystem::OnEnable() {
    if (UiService* service = UiService::Current()) service->Add(*this);
}

void EventSystem::OnDisable() {
    // Deactivates the current module without activating another, before the system leaves the
    // service.
    SwitchTo(nullptr);
    if (UiService* service = UiService::Existing()) service->Remove(*this);
}

void EventSystem::Reflect(TypeBuilder<EventSystem>& type) {
    type.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}
