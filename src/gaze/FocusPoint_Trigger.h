#pragma once
#include "gaze/FocusPoint.h"
#include "platform/core/EventList.h"

template <class T>
class TypeBuilder;

/// A focus point with a second event list, TriggerEvent, that fires once per arming:
/// during a look, in the first selecting frame that finds more than CDTime passed since
/// `nowTime`, it fires and disarms. Firing also sets `nowTime` to the clock, so a running
/// dwell restarts its timing there: a Triggerable point fires about CDTime after the gaze
/// arrives and finishes RequireTime after the trigger, its fill starting again from 0. A
/// HoverOnly point counts from its last trigger (or from application start).
///
/// Nothing arms the point again once it has fired; disarmed it behaves as a plain
/// FocusPoint.
///
/// Virtual operations: those of FocusPoint (Start overridden), then RaySelecting and
/// On_TriggerEnter, in that order.
class FocusPoint_Trigger : public FocusPoint {
public:
    // Scene data.
    /// Armed: TriggerEvent may fire; firing clears it.
    bool IsTrigger = false;
    EventList TriggerEvent;

    /// Fires the trigger: TriggerEvent, disarm, restart the timing of the look.
    virtual void On_TriggerEnter();

    static void Reflect(TypeBuilder<FocusPoint_Trigger>& type);

protected:
    /// Registers RaySelecting at the end of the point's own OnSelecting list, after its
    /// scene-data entries.
    void Start() override;
    /// The per-frame check of a look, run from OnSelecting.
    virtual void RaySelecting();
};
