/*
 * Passes each call on to the tween's state while that exists and has not ended, and otherwise does
 * nothing; the setters return a copy of the handle for chaining.
 */
#include "platform/tweening/Tween.h"

#include "platform/tweening/TweenService.h"
#include "platform/tweening/TweenState.h"

// The returned pointer keeps the state alive for the caller, even if the service drops it
// meanwhile.
std::shared_ptr<TweenState> Tween::Live() const {
    std::shared_ptr<TweenState> state = state_.lock();
    return state && !state->ended() ? state : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

void Tween::Kill(bool complete) {
    // Ending goes through the service so that its running count and property map stay in step.
    if (auto state = Live()) state->owner()->Stop(*state, complete);
}

void Tween::Complete() { Kill(true); }

Tween Tween::SetEase(Ease ease) {
    if (auto state = Live()) state->SetEase(ease);
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (auto state = Live()) state->SetDelay(seconds);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    if (auto state = Live()) state->SetOnComplete(std::move(callback));
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto state = Live()) state->SetIgnoreTimeScale(ignoreTimeScale);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    if (auto state = Live()) state->SetLoops(loops, type);
    return *this;
}
