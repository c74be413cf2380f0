#include "platform/tweening/TweenService.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tweening/TweenState.h"

namespace {
const Component* ComponentOf(const TweenState& tween) { return dynamic_cast<const Component*>(tween.target()); }

/// Runs `call` for `tween` and logs what it throws, naming the target the way the runtime
/// names a failing component. Returns false when it threw.
template <class F>
bool Attempt(const TweenState& tween, const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Error(Component::Describe(ComponentOf(tween)) + ": " + what + " failed: " + error.what());
    } catch (...) {
        Log::Error(Component::Describe(ComponentOf(tween)) + ": " + what + " failed: unknown error");
    }
    return false;
}
}  // namespace

size_t TweenService::PropertyKeyHash::operator()(const PropertyKey& key) const {
    return std::hash<std::string>()(key.property) * 31u + std::hash<int>()(key.target);
}

TweenService::TweenService(Runtime& runtime) : runtime_(runtime) {}

TweenService::~TweenService() = default;

TweenService& TweenService::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("a tween was started outside a running runtime");
    return runtime->Service<TweenService>();
}

Tween TweenService::Start(std::shared_ptr<TweenState> tween) {
    // The start value first: a getter that throws leaves the older tween running.
    tween->Begin(*this, runtime_.time(), runtime_.realtimeSinceStartup());
    auto [slot, inserted] = byProperty_.try_emplace(PropertyKey{tween->targetId(), tween->property()}, tween.get());
    if (!inserted) {
        // The newer tween takes over; the older one ends where it stands.
        TweenState* older = slot->second;
        slot->second = tween.get();
        older->MarkEnded();
        --runningCount_;
    }
    tweens_.push_back(tween);
    ++runningCount_;
    return Tween(tween);
}

std::function<void()> TweenService::End(TweenState& tween) {
    auto slot = byProperty_.find(PropertyKey{tween.targetId(), tween.property()});
    if (slot != byProperty_.end() && slot->second == &tween) byProperty_.erase(slot);
    --runningCount_;
    return tween.MarkEnded();
}

void TweenService::Stop(TweenState& tween, bool complete) {
    if (tween.ended()) return;
    if (complete && tween.targetAlive()) Finish(tween);
    else End(tween);
}

void TweenService::Finish(TweenState& tween) {
    // Ended before anything runs, so that the callback may start a tween of the same
    // property without that one being taken for the old one.
    std::function<void()> onComplete = End(tween);
    if (Attempt(tween, "tween end", [&] { tween.WriteFinal(); }) && onComplete)
        Attempt(tween, "tween OnComplete", onComplete);
}

int TweenService::Kill(const Object& target, bool complete) {
    const int id = target.GetInstanceID();
    int killed = 0;
    // Callbacks run by completing may start tweens; those are not part of this kill.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens_[i];
        if (tween.ended() || tween.targetId() != id) continue;
        Stop(tween, complete);
        ++killed;
    }
    return killed;
}

bool TweenService::IsTweening(const Object& target) const {
    const int id = target.GetInstanceID();
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const auto& tween) { return !tween->ended() && tween->targetId() == id; });
}

void TweenService::OnFrameStep(FrameStep step) {
    if (step == FrameStep::Tweens) Advance();
}

void TweenService::Advance() {
    const double gameTime = runtime_.time();
    const double realTime = runtime_.realtimeSinceStartup();
    // Indexing, not iterators: callbacks may append. The states themselves never move.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens_[i];
        if (!tween.ended()) AdvanceOne(tween, gameTime, realTime);
    }
    RemoveEnded();
}

void TweenService::AdvanceOne(TweenState& tween, double gameTime, double realTime) {
    if (!tween.targetAlive()) {
        End(tween);
        return;
    }
    TweenState::Progress progress = TweenState::Progress::Running;
    if (!Attempt(tween, "tween step", [&] { progress = tween.Advance(gameTime, realTime); })) End(tween);
    else if (progress == TweenState::Progress::Finished) Finish(tween);
}

void TweenService::RemoveEnded() {
    if (tweens_.size() == runningCount_) return;
    std::erase_if(tweens_, [](const auto& tween) { return tween->ended(); });
}

void TweenService::OnShutdown() {
    for (auto& tween : tweens_)
        if (!tween->ended()) End(*tween);
    tweens_.clear();
}
