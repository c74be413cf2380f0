#pragma once
#include <vector>

#include "gaze/FocusPoint.h"
#include "gaze/FocusPointData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

/// Switches every focus point of the loaded scenes off at once and later gives each one
/// back its own Activate. Both operations are bound in scene data.
///
/// The switch-off writes Activate directly (no TriggerActivate, so no point reports a
/// finish). Records and points are matched by position; a second switch-off replaces the
/// records, so after two in a row every point is recorded as off. A revert keeps the
/// records and can be repeated; it skips a point destroyed since the switch-off and a
/// point whose record is missing (the records are public and may be replaced).
class FocusPoint_Manager : public Component {
public:
    /// One record per point of the last switch-off, in the order of the points.
    std::vector<FocusPointData> initial_trigger_activate;

private:
    /// The points of the last switch-off.
    std::vector<Ref<FocusPoint>> all_trigger;
    /// The next record to write.
    int bool_index = 0;

public:
    /// Records and clears Activate of every focus point on an active object (subclasses
    /// included), in creation order.
    void Disable_All_Object();
    /// Gives each point of the last switch-off the Activate of its record.
    void Revert_All_Object();

    static void Reflect(TypeBuilder<FocusPoint_Manager>& type);
};
