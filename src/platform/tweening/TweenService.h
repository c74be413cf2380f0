#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/RuntimeService.h"
#include "platform/tweening/Tween.h"

class Object;
class Runtime;
class TweenState;

/// The engine service that owns and advances the tweens of one runtime, at
/// FrameStep::Tweens (after the routines, before animation), on scaled game time unless
/// a tween asks for real time. Components reach it through the Tweens facade.
///
/// Per tween step, for each tween in the order started:
/// - a tween whose target was destroyed ends silently (nothing written, no callback);
/// - otherwise it writes its value for the step's clock; once its time has run out it
///   writes its exact end value, ends, and then runs its OnComplete.
/// Tweens started during a step (by a callback) first move in the next step. A setter
/// or callback that throws is logged with the target named; a throwing tween ends.
class TweenService : public RuntimeService {
public:
    explicit TweenService(Runtime& runtime);
    ~TweenService() override;

    /// The service of the current runtime, created on first use.
    /// @throws std::logic_error when no runtime exists.
    static TweenService& Current();

    /// Takes a new tween on: a running tween of the same target and property ends
    /// without completing, then the new one reads its start value.
    Tween Start(std::shared_ptr<TweenState> tween);
    /// Ends one tween; with `complete` it writes its end value and runs OnComplete.
    void Stop(TweenState& tween, bool complete);
    /// Ends every running tween of `target`; returns how many there were.
    int Kill(const Object& target, bool complete = false);
    bool IsTweening(const Object& target) const;
    /// Tweens that have neither ended nor been taken over.
    size_t RunningCount() const { return runningCount_; }

    void OnFrameStep(FrameStep step) override;
    void OnShutdown() override;

private:
    struct PropertyKey {
        int target;
        std::string property;
        bool operator==(const PropertyKey&) const = default;
    };
    struct PropertyKeyHash {
        size_t operator()(const PropertyKey& key) const;
    };

    void Advance();
    void AdvanceOne(TweenState& tween, double gameTime, double realTime);
    /// Marks the tween ended and forgets its property; returns its completion callback.
    std::function<void()> End(TweenState& tween);
    void Finish(TweenState& tween);
    void RemoveEnded();

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenState>> tweens_;  // in start order; ended ones until the next sweep
    std::unordered_map<PropertyKey, TweenState*, PropertyKeyHash> byProperty_;
    size_t runningCount_ = 0;
};
