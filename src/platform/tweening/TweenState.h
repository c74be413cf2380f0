#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/tweening/Ease.h"
#include "platform/tweening/LoopType.h"

class TweenService;

/// The state of one running tween, owned by the TweenService: its target and property,
/// its timing and ease, and how far it has come. A subclass holds the value itself and
/// knows how to read and write it (ValueTween).
///
/// Timing: the tween keeps the clock readings of the moment it was started (scaled game
/// time and real time) and derives its progress from the clock of each tween step, the
/// way a routine's Seconds wait does, so its length does not drift with the frame count.
class TweenState {
public:
    TweenState(const Object& target, std::string property, float duration);
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    int targetId() const { return targetId_; }
    const std::string& property() const { return property_; }
    bool targetAlive() const { return liveness_->alive; }
    /// The target while it lives, else nullptr.
    const Object* target() const { return targetAlive() ? target_ : nullptr; }
    float duration() const { return duration_; }
    bool ended() const { return ended_; }
    TweenService* owner() const { return owner_; }

    void SetEase(Ease ease) { ease_ = ease; }
    /// Seconds before the tween starts to move; it reads its start value again then.
    void SetDelay(float seconds);
    /// `loops` cycles of the whole duration; a negative count loops until killed.
    void SetLoops(int loops, LoopType type);
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    enum class Progress { Running, Finished };

    /// Called by the service when it takes the tween on: notes the clocks and reads the
    /// start value.
    void Begin(TweenService& owner, double gameTime, double realTime);
    /// Writes the value for the given clocks. Once the last cycle has run out it writes
    /// nothing and reports Finished; the service then ends it with WriteFinal.
    Progress Advance(double gameTime, double realTime);
    /// Writes the value the tween ends on: the end value, or the start value after an
    /// even number of yoyo cycles.
    void WriteFinal();
    /// Marks the tween ended and hands out its completion callback (empty when none).
    std::function<void()> MarkEnded();

protected:
    virtual void CaptureStart() = 0;
    /// Writes the value at `eased` of the way from the start to the end (unclamped:
    /// back and elastic eases overshoot).
    virtual void WriteProgress(float eased) = 0;
    virtual void WriteStart() = 0;
    virtual void WriteEnd() = 0;

private:
    bool Endless() const { return loops_ < 0; }
    bool EndsOnStart() const { return loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0; }
    void WriteCycle(float timeIntoTween);

    const Object* target_;
    std::shared_ptr<Liveness> liveness_;
    int targetId_;
    std::string property_;
    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    bool ignoreTimeScale_ = false;
    std::function<void()> onComplete_;

    TweenService* owner_ = nullptr;
    double startGameTime_ = 0.0;
    double startRealTime_ = 0.0;
    bool moving_ = true;  // false while a delay holds it; the start value is read again when it ends
    bool ended_ = false;
};
