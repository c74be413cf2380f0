/*
 * Keeps lists of canvases, raycasters and event systems for one runtime and drives them at the
 * events step of a frame. The lists hold Ref handles, so an object that has gone reads as empty;
 * it is skipped when reading and swept out at the next Add or Remove on that list. The frame step
 * works from these lists: it fits the canvases, then hands control to the first active event
 * system.
 */
#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {
// Adding an item twice keeps its first place: with A, B in the list, adding A again leaves A, B.
// Order matters, since currentEventSystem takes the first match.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
    if (std::ranges::none_of(list, [&item](const Ref<T>& entry) { return entry.get() == &item; }))
        list.emplace_back(&item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&item](const Ref<T>& entry) { return !entry || entry.get() == &item; });
}
}  // namespace

UiService::UiService(Runtime& runtime) : runtime_(runtime) {}

UiService* UiService::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<UiService>() : nullptr;
}

UiService* UiService::Existing() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<UiService>() : nullptr;
}

void UiService::OnFrameStep(FrameStep step) {
    if (step != FrameStep::Events) return;
    // Fitting comes before the playing test, so canvases follow the screen even when the
    // application is not playing, and before event processing, which then sees the fitted
    // canvases. The loop runs over a copy of the list.
    for (Canvas* canvas : canvases()) canvas->FitToScreen();
    if (!runtime_.playing) return;
    if (EventSystem* system = currentEventSystem())
        Runtime::Guard(system, "pointer event processing", [system] { system->Process(); });
}

void UiService::Add(Canvas& canvas) { AddOnce(canvases_, canvas); }
void UiService::Remove(Canvas& canvas) { RemoveFrom(canvases_, canvas); }
void UiService::Add(BaseRaycaster& raycaster) { AddOnce(raycasters_, raycaster); }
void UiService::Remove(BaseRaycaster& raycaster) { RemoveFrom(raycasters_, raycaster); }
void UiService::Add(EventSystem& system) { AddOnce(eventSystems_, system); }
void UiService::Remove(EventSystem& system) { RemoveFrom(eventSystems_, system); }

// The result is a snapshot of plain pointers that keep nothing alive, so it should be used at once
// and not stored.
template <class T>
std::vector<T*> UiService::Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> live;
    for (const Ref<T>& entry : list)
        if (T* item = entry.get()) live.push_back(item);
    return live;
}

std::vector<BaseRaycaster*> UiService::raycasters() const { return Live(raycasters_); }
std::vector<Canvas*> UiService::canvases() const { return Live(canvases_); }

EventSystem* UiService::currentEventSystem() const {
    // The active state is asked on each call, so a listed system that is inactive is passed over
    // for the next one.
    for (const Ref<EventSystem>& system : eventSystems_)
        if (system && system->isActiveAndEnabled()) return system.get();
    return nullptr;
}
