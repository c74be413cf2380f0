/*
 * Start records the partition's resting place, and each Call then runs a routine that slides it to
 * EndPos and back to that place. The routine turns the hot spots off and sets the reaction's hold
 * flag before its wait, and undoes both after it.
 */
#include "reactions/PartitionCaller.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tweening/Tweens.h"
#include "reactions/ReactionBase.h"
#include "tour/PointManager.h"

void PartitionCaller::Start() {
    // Taken once, before any slide, so a Call made while the partition is moving still returns it
    // to its true resting place.
    if (Partition) StartPos = Partition->transform().localPosition();
}

void PartitionCaller::Call() { StartRoutine(CallAction()); }

Routine PartitionCaller::CallAction() {
    if (pm) pm->SetAllActive(false);
    if (reaction) reaction->isFinished = true;
    Slide(EndPos);
    // Slide only starts a tween, so a waitTime below kSlideTime turns the partition back before it
    // reaches EndPos.
    co_await Seconds{waitTime};
    Slide(StartPos);
    if (reaction && reaction->animator) reaction->animator->SetTrigger("Out");
    if (pm) pm->SetAllActive(true);
    if (reaction) reaction->isFinished = false;
}

void PartitionCaller::Slide(const Vector3& to) {
    if (Partition) Tweens::LocalPosition(Partition->transform(), to, kSlideTime).SetEase(Ease::OutQuart);
}

void PartitionCaller::Reflect(TypeBuilder<PartitionCaller>& type) {
    type.field("Partition", &PartitionCaller::Partition)
        .field("pm", &PartitionCaller::pm)
        .field("waitTime", &PartitionCaller::waitTime)
        .field("reaction", &PartitionCaller::reaction)
        .field("StartPos", &PartitionCaller::StartPos)
        .field("EndPos", &PartitionCaller::EndPos)
        .method("Call", &PartitionCaller::Call);
}
