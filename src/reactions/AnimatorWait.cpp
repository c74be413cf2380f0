/*
 * Publishes the fields and the empty Call under their scene names, so that a binding to Call finds
 * a method that changes nothing.
 */
#include "reactions/AnimatorWait.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "tour/PointManager.h"

void AnimatorWait::Call() {}

void AnimatorWait::Reflect(TypeBuilder<AnimatorWait>& type) {
    type.field("pm", &AnimatorWait::pm)
        .field("waitTime", &AnimatorWait::waitTime)
        .field("animator", &AnimatorWait::animator)
        .field("CallMethod", &AnimatorWait::CallMethod)
        .method("Call", &AnimatorWait::Call);
}
