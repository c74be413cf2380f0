#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

class EventSystem;

/// The base of the input modules: components on the event system's object that turn one
/// kind of input into pointer events. The event system runs one of them per frame; the
/// pointer bookkeeping shared by all of them is here.
///
/// A pointer's frame: what lies under it is raycast; when that changed, the objects it
/// left get their exits and the ones it came over their enters (the object and its
/// ancestors, up to the first one the old and the new target share). A press sends down
/// to the nearest object handling it and remembers that object (else the nearest click
/// handler) as the press; the release sends up to the press and, when the nearest click
/// handler under the pointer is the press, a click.
class BaseInputModule : public Component {
public:
    /// One frame of input: this module's pointer events.
    virtual void Process() = 0;
    /// Called when the event system makes this its current module.
    virtual void ActivateModule() {}
    /// Called when the event system stops using this module: the pointers are cleared.
    virtual void DeactivateModule() {}

    /// The event system on this object (nullptr for none).
    EventSystem* eventSystem() const;

protected:
    /// Starts the pointer's frame: clears `used` and raycasts at its position into its
    /// current raycast (empty for nothing).
    void RaycastPointer(PointerEventData& pointer) const;
    /// Moves the pointer's hover to `newEnter` (nullptr: over nothing).
    void HandlePointerExitAndEnter(PointerEventData& pointer, SceneObject* newEnter);
    /// The pointer was pressed over its current raycast object.
    void ProcessPress(PointerEventData& pointer);
    /// The pointer was released over its current raycast object.
    void ProcessRelease(PointerEventData& pointer);
    /// The pointer is held: begins a drag once it moved past the threshold, then drags.
    void ProcessDrag(PointerEventData& pointer);
    /// Ends what the pointer was doing: up without a click for a press, the end of a drag,
    /// exits for everything it was over.
    void ClearPointer(PointerEventData& pointer);

private:
    int dragThreshold() const;
    void SendExitsToHovered(PointerEventData& pointer);
    void ReleasePress(PointerEventData& pointer);
};
