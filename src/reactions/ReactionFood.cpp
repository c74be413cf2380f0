/*
 * Runs the tray sequence as one routine from finish to withdrawal, locking the hot spots
 * meanwhile.
 */
#include "reactions/ReactionFood.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "tour/PointManager.h"

void ReactionFood::PointFinished() { StartRoutine(foodShow()); }

Routine ReactionFood::foodShow() {
    SetHotSpots(false);
    if (FoodWindow) FoodWindow->SetTrigger("Call");
    // An immediate leave or an expiring base wait that meets this flag skips its own "Out" but
    // clears the flag.
    isFinished = true;
    co_await Seconds{TweenTime};
    isFinished = false;
    Trigger("Out");
    SetHotSpots(true);
}

void ReactionFood::SetHotSpots(bool active) {
    if (pm) pm->SetAllActive(active);
}

void ReactionFood::Reflect(TypeBuilder<ReactionFood>& type) {
    type.field("FoodWindow", &ReactionFood::FoodWindow)
        .field("pm", &ReactionFood::pm)
        .field("TweenTime", &ReactionFood::TweenTime);
}
