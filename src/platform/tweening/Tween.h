#pragma once
#include <functional>
#include <memory>

#include "platform/tweening/Ease.h"
#include "platform/tweening/LoopType.h"

class TweenState;

/// A handle naming one tween. The tween facility owns the tween; handles are small,
/// copyable, and stay safe to use after the tween has ended (even after the runtime is
/// gone): every call then does nothing and IsActive() is false. An empty handle
/// (default-constructed) behaves the same.
///
/// The settings are meant to be chained right after starting a tween, in the same frame:
///     Tweens::LocalScale(transform(), Vector3::one() * 1.5f, 0.5f).SetEase(Ease::OutBounce);
class Tween {
public:
    Tween() = default;

    /// True from the start until the tween completes, is killed, is taken over by a
    /// newer tween of the same property, or its target is destroyed.
    bool IsActive() const;
    /// Ends the tween. Without `complete` the value stays where it is and OnComplete does
    /// not run; with it, this is Complete().
    void Kill(bool complete = false);
    /// Ends the tween at once: writes its end value, then runs OnComplete.
    void Complete();

    /// The curve of its progress; the default is OutQuad.
    Tween SetEase(Ease ease);
    /// Seconds before it starts to move. A delayed tween reads its start value when the
    /// delay is over, so it runs from the value of that moment.
    Tween SetDelay(float seconds);
    /// Runs after the end value was written (not when killed, taken over or when the
    /// target is destroyed). A second call replaces the first callback.
    Tween OnComplete(std::function<void()> callback);
    /// With true, the tween runs on real time (unaffected by the time scale and pause).
    Tween SetUpdate(bool ignoreTimeScale);
    /// Repeats the whole duration `loops` times (−1: until killed; 0 counts as 1).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);

private:
    friend class TweenService;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
    std::shared_ptr<TweenState> Live() const;

    std::weak_ptr<TweenState> state_;
};
