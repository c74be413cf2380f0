#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Animator;
template <class T>
class TypeBuilder;

/// What every cabin reaction shares: it drives an animation controller through the
/// triggers "Call" (the user engages the hot spot) and "Out" (the reaction withdraws),
/// and decides when "Out" fires after the user looks away.
///
/// The operations are bound in scene data to a hot spot's event lists: PointStart to
/// its start, PointOut to its leave, one form of PointFinished to its finish. They are
/// virtual and always called virtually, in this slot order: PointStart, PointOut,
/// PointFinished(), PointFinished(float), PointHovering.
///
/// A reaction is idle (isFinished clear) or holding (isFinished set). While it holds,
/// neither the leave nor the delayed withdrawal fires "Out"; both return it to idle.
/// In the head-mounted view (stored "VRMode" is "VR") or with outImmediately, the leave
/// withdraws at once; otherwise two seconds later, unless the gaze comes back first.
///
/// Without an animator the triggers are skipped; everything else still happens.
class ReactionBase : public Component {
public:
    /// The stored-settings key of the view mode, and its head-mounted value.
    static constexpr const char* kModeKey = "VRMode";
    static constexpr const char* kHeadMountedMode = "VR";
    /// Seconds between a leave and the withdrawal in the hand-held view.
    static constexpr float kLeaveDelay = 2.0f;

    /// Set while a finished reaction holds its state.
    bool isFinished = false;
    // Scene data.
    Ref<Animator> animator;

private:
    /// The most recently started delayed withdrawal; older ones run on unremembered.
    RoutineHandle coro;

public:
    /// Scene data: the leave withdraws at once in every view mode.
    bool outImmediately = false;

    /// Cancels the pending delayed withdrawal and sets "Call" (after resetting "Out").
    virtual void PointStart();
    /// Withdraws at once in the head-mounted view or with outImmediately, else starts a
    /// delayed withdrawal of two seconds. Reads the view mode at each call.
    virtual void PointOut();
    /// Does nothing here.
    virtual void PointFinished();
    /// Holds for at least `t` seconds: the delayed withdrawal restarts with `t`.
    virtual void PointFinished(float t);
    /// Does nothing; no reaction overrides it.
    virtual void PointHovering();

    static void Reflect(TypeBuilder<ReactionBase>& type);

protected:
    /// The delayed withdrawal: after `t` seconds "Out" unless holding, then idle.
    Routine wait(float t);
    /// Fires the trigger on `animator` when there is one.
    void Trigger(const char* name);
};
