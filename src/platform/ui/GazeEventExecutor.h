#pragma once
#include "platform/core/SceneObject.h"
#include "platform/ui/ExecuteEvents.h"

/// The gaze pointer's view of event handling: which object handles an event for a given
/// object (the object itself or its nearest ancestor with a handler), and delivery.
class GazeEventExecutor {
public:
    template <class Handler>
    SceneObject* GetEventHandler(SceneObject& object) const {
        return ExecuteEvents::GetEventHandler<Handler>(object);
    }
    template <class Handler>
    SceneObject* GetEventHandler(SceneObject* object) const {
        return ExecuteEvents::GetEventHandler<Handler>(object);
    }
    template <class Handler>
    bool Execute(SceneObject& target, PointerEventData& eventData) const {
        return ExecuteEvents::Execute<Handler>(target, eventData);
    }
};
