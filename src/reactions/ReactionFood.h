#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "reactions/ReactionBase.h"

class Animator;
class PointManager;
template <class T>
class TypeBuilder;

/// Brings out the meal tray. A finish (PointFinished()) switches the registry's hot
/// spots off, calls the tray ("Call" on FoodWindow) and holds for TweenTime seconds;
/// then it returns to idle, withdraws ("Out" on its own animator; the tray gets no
/// further trigger) and switches the hot spots back on. PointStart and PointOut are the
/// base behaviour. Unset references skip their steps.
class ReactionFood : public ReactionBase {
public:
    // Scene data.
    /// Controller of the meal tray.
    Ref<Animator> FoodWindow;
    Ref<PointManager> pm;
    /// Seconds the tray sequence holds before the reaction withdraws.
    float TweenTime = 3.0f;

    using ReactionBase::PointFinished;
    /// Starts the tray sequence (its handle is not kept).
    void PointFinished() override;

    static void Reflect(TypeBuilder<ReactionFood>& type);

private:
    Routine foodShow();
    void SetHotSpots(bool active);
};
