/*
 * Call starts a routine that opens the door, waits, closes it and hands control back to the hot
 * spots and the reaction. The hold flag and the hot spots are switched before the wait and
 * restored after it, so both halves must stay paired.
 */
#include "reactions/LockerCaller.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tweening/Tweens.h"
#include "reactions/ReactionBase.h"
#include "tour/PointManager.h"

void LockerCaller::Call() { StartRoutine(CallAction()); }

Routine LockerCaller::CallAction() {
    if (pm) pm->SetAllActive(false);
    if (reaction) reaction->isFinished = true;
    Turn(90.0f);
    // The wait counts from the start of the turn: with waitTime 3 the door stands open for one
    // second.
    co_await Seconds{waitTime};
    Turn(0.0f);
    if (reaction && reaction->animator) reaction->animator->SetTrigger("Out");
    if (pm) pm->SetAllActive(true);
    if (reaction) reaction->isFinished = false;
}

void LockerCaller::Turn(float yDegrees) {
    if (Locker) Tweens::LocalRotation(Locker->transform(), Vector3{0.0f, yDegrees, 0.0f}, kTurnTime).SetEase(Ease::OutQuart);
}

void LockerCaller::Reflect(TypeBuilder<LockerCaller>& type) {
    type.field("Locker", &LockerCaller::Locker)
        .field("pm", &LockerCaller::pm)
        .field("waitTime", &LockerCaller::waitTime)
        .field("reaction", &LockerCaller::reaction)
        .method("Call", &LockerCaller::Call);
}
