#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/PointerEventData.h"

/// Delivers pointer events to the components that handle them. `Handler` is one of the
/// pointer handler interfaces; a component counts as a handler while it is enabled on an
/// object active in the hierarchy.
class ExecuteEvents {
public:
    /// Calls the handler on every handling component of `target`, in component order; what
    /// a handler throws is logged and the next one runs. True when there was any.
    template <class Handler>
    static bool Execute(SceneObject& target, PointerEventData& eventData);

    /// Executes on `root` or, when it has no handler, on its nearest ancestor that has
    /// one; returns the object that handled the event (nullptr for none).
    template <class Handler>
    static SceneObject* ExecuteHierarchy(SceneObject& root, PointerEventData& eventData);

    template <class Handler>
    static bool CanHandle(const SceneObject& object);

    /// The object that would handle the event for `object`: itself or its nearest
    /// ancestor with a handling component; nullptr for none (and for a null object).
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject& object);
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* object) {
        return object ? GetEventHandler<Handler>(*object) : nullptr;
    }

private:
    static void Deliver(IPointerEnterHandler& handler, PointerEventData& data) { handler.OnPointerEnter(data); }
    static void Deliver(IPointerExitHandler& handler, PointerEventData& data) { handler.OnPointerExit(data); }
    static void Deliver(IPointerDownHandler& handler, PointerEventData& data) { handler.OnPointerDown(data); }
    static void Deliver(IPointerUpHandler& handler, PointerEventData& data) { handler.OnPointerUp(data); }
    static void Deliver(IPointerClickHandler& handler, PointerEventData& data) { handler.OnPointerClick(data); }
    static void Deliver(IBeginDragHandler& handler, PointerEventData& data) { handler.OnBeginDrag(data); }
    static void Deliver(IDragHandler& handler, PointerEventData& data) { handler.OnDrag(data); }
    static void Deliver(IEndDragHandler& handler, PointerEventData& data) { handler.OnEndDrag(data); }

    template <class Handler>
    static bool Handles(const Component& component) {
        return component.IsAlive() && component.isActiveAndEnabled() && dynamic_cast<const Handler*>(&component);
    }
};

template <class Handler>
bool ExecuteEvents::Execute(SceneObject& target, PointerEventData& eventData) {
    // Collected first: a handler may add, remove or destroy components.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target.components())
        if (Handles<Handler>(*component)) receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.get();
        if (!component || !component->isActiveAndEnabled()) continue;
        Runtime::Guard(component, "a pointer event",
                       [&] { Deliver(static_cast<Handler&>(*dynamic_cast<Handler*>(component)), eventData); });
    }
    return !receivers.empty();
}

template <class Handler>
SceneObject* ExecuteEvents::ExecuteHierarchy(SceneObject& root, PointerEventData& eventData) {
    SceneObject* handler = GetEventHandler<Handler>(root);
    if (handler) Execute<Handler>(*handler, eventData);
    return handler;
}

template <class Handler>
bool ExecuteEvents::CanHandle(const SceneObject& object) {
    for (const auto& component : object.components())
        if (Handles<Handler>(*component)) return true;
    return false;
}

template <class Handler>
SceneObject* ExecuteEvents::GetEventHandler(SceneObject& object) {
    for (SceneObject* candidate = &object; candidate; candidate = candidate->ParentObject())
        if (CanHandle<Handler>(*candidate)) return candidate;
    return nullptr;
}
