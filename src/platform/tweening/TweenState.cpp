#include "platform/tweening/TweenState.h"

#include <cmath>
#include <limits>
#include <utility>

TweenState::TweenState(const Object& target, std::string property, float duration)
    : target_(&target),
      liveness_(target.liveness()),
      targetId_(target.GetInstanceID()),
      property_(std::move(property)),
      duration_(duration > 0.0f ? duration : 0.0f) {}

void TweenState::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    moving_ = delay_ == 0.0f;
}

void TweenState::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
}

void TweenState::Begin(TweenService& owner, double gameTime, double realTime) {
    owner_ = &owner;
    startGameTime_ = gameTime;
    startRealTime_ = realTime;
    CaptureStart();
}

TweenState::Progress TweenState::Advance(double gameTime, double realTime) {
    // Compared in float, the precision of the duration: a tween of 2 s ends in the frame
    // whose clock reads 2 s, even when the sum of the frame times falls short by a hair.
    const double sinceStart = ignoreTimeScale_ ? realTime - startRealTime_ : gameTime - startGameTime_;
    const float timeIntoTween = static_cast<float>(sinceStart) - delay_;
    if (timeIntoTween < 0.0f) return Progress::Running;
    if (!moving_) {
        moving_ = true;
        CaptureStart();
    }
    // An endless tween without a duration has nothing to repeat; it ends like a single one.
    const float length = Endless() ? (duration_ > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f) : duration_ * static_cast<float>(loops_);
    if (timeIntoTween >= length) return Progress::Finished;
    WriteCycle(timeIntoTween);
    return Progress::Running;
}

void TweenState::WriteCycle(float timeIntoTween) {
    const float cycles = timeIntoTween / duration_;
    if (loops_ == 1) return WriteProgress(EaseEvaluate(ease_, cycles));
    const float cycle = std::floor(cycles);
    const float share = cycles - cycle;
    const bool backwards = loopType_ == LoopType::Yoyo && (static_cast<long long>(cycle) & 1) == 1;
    WriteProgress(EaseEvaluate(ease_, backwards ? 1.0f - share : share));
}

void TweenState::WriteFinal() {
    if (EndsOnStart()) WriteStart();
    else WriteEnd();
}

std::function<void()> TweenState::MarkEnded() {
    ended_ = true;
    return std::exchange(onComplete_, nullptr);
}
