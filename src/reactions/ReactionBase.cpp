/*
 * Turns hot spot events into the animator triggers "Call" and "Out", with isFinished deciding
 * whether a withdrawal fires. Leaves and timed holds share the wait routine, whose latest handle
 * is kept in coro so that a new start can stop it.
 */
#include "reactions/ReactionBase.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/settings/Settings.h"

void ReactionBase::PointStart() {
    if (coro) StopRoutine(coro);
    if (animator) {
        // An "Out" still waiting to be consumed would otherwise compete with the new "Call".
        animator->ResetTrigger("Out");
        animator->SetTrigger("Call");
    }
}

void ReactionBase::PointOut() {
    const bool headMounted = Settings::Current().GetString(kModeKey) == kHeadMountedMode;
    if (headMounted || outImmediately) {
        if (!isFinished) Trigger("Out");
        isFinished = false;
        return;
    }
    coro = StartRoutine(wait(kLeaveDelay));
}

void ReactionBase::PointFinished() {}

void ReactionBase::PointFinished(float t) {
    isFinished = true;
    // The old wait must not end the new hold early: a leave at 0 s would expire at 2 s, but
    // PointFinished(5) at 1 s moves the end to 6 s.
    if (coro) StopRoutine(coro);
    coro = StartRoutine(wait(t));
}

void ReactionBase::PointHovering() {}

Routine ReactionBase::wait(float t) {
    co_await Seconds{t};
    if (!isFinished) Trigger("Out");
    isFinished = false;
}

void ReactionBase::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

void ReactionBase::Reflect(TypeBuilder<ReactionBase>& type) {
    type.field("isFinished", &ReactionBase::isFinished)
        .field("animator", &ReactionBase::animator)
        .field("outImmediately", &ReactionBase::outImmediately)
        .method("PointStart", &ReactionBase::PointStart)
        .method("PointOut", &ReactionBase::PointOut)
        .method("PointFinished", static_cast<void (ReactionBase::*)()>(&ReactionBase::PointFinished))
        .method("PointFinished", static_cast<void (ReactionBase::*)(float)>(&ReactionBase::PointFinished))
        .method("PointHovering", &ReactionBase::PointHovering);
}
