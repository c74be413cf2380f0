#pragma once
#include "platform/core/Component.h"

/// Cancels the yaw of its first child (a head-tracked camera under a rig) by turning its
/// own object the opposite way. Scene data binds OffsetHeadRotation.
class resetRotation : public Component {
public:
    /// Local Euler angles become (own x, −(first child's local y), own z), in the engine's
    /// 0 … 360 degrees. Without a child the call throws (logged by the event list).
    void OffsetHeadRotation();

    static void Reflect(TypeBuilder<resetRotation>& type);
};
