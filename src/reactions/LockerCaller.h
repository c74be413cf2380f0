#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class PointManager;
class ReactionBase;
class SceneObject;
template <class T>
class TypeBuilder;

/// Swings a locker door open and shut for a hot spot. While it runs, every hot spot of
/// the registry is off and the reaction holds; at the end the reaction withdraws.
///
/// The door turns to (0, 90, 0) in two seconds (out-quartic), waits until waitTime
/// seconds after the start of that turn, then turns back to (0, 0, 0) the same way; the
/// hot spots come back and "Out" fires as the door starts to close. A second Call while
/// a run is in progress starts a second run; the newer turn of the door takes over from
/// the older one. Unset references skip their steps.
class LockerCaller : public Component {
public:
    static constexpr float kTurnTime = 2.0f;

    // Scene data.
    /// The door that turns.
    Ref<SceneObject> Locker;
    Ref<PointManager> pm;
    float waitTime = 3.0f;
    Ref<ReactionBase> reaction;

    /// Starts CallAction and returns.
    void Call();

    static void Reflect(TypeBuilder<LockerCaller>& type);

private:
    Routine CallAction();
    void Turn(float yDegrees);
};
