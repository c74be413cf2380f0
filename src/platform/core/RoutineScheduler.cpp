#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
template <class W>
bool Later(const W& a, const W& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}
}  // namespace

bool RoutineHandle::IsRunning() const { return scheduler_ && scheduler_->IsRunning(*this); }

void Routine::promise_type::RoutineAwaiter::await_suspend(Handle) const noexcept {
    promise.scheduler->WaitFor(promise.slot, other);
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : slots_)
        if (slot.coroutine) slot.coroutine.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle coroutine = routine.release();
    if (!coroutine) return {};
    uint32_t index = AllocateSlot();
    Slot& slot = slots_[index];
    slot.coroutine = coroutine;
    slot.owner = owner;
    slot.stopRequested = false;
    coroutine.promise().scheduler = this;
    coroutine.promise().slot = index;
    coroutine.promise().generation = slot.generation;
    ++running_;
    RoutineHandle handle = HandleOf(index);
    if (owner) owner->routines_.push_back(handle);
    Resume(index);
    return handle;
}

uint32_t RoutineScheduler::AllocateSlot() {
    if (!freeSlots_.empty()) {
        uint32_t index = freeSlots_.back();
        freeSlots_.pop_back();
        return index;
    }
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

RoutineScheduler::Slot* RoutineScheduler::Live(const RoutineHandle& handle) {
    if (handle.scheduler_ != this || handle.slot_ >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.slot_];
    return slot.coroutine && slot.generation == handle.generation_ ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Live(const RoutineHandle& handle) const {
    return const_cast<RoutineScheduler*>(this)->Live(handle);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const Slot* slot = Live(handle);
    return slot && !slot->stopRequested;
}

void RoutineScheduler::Resume(uint32_t index, Routine::Handle coroutine) {
    slots_[index].executing = true;
    coroutine.resume();
    Slot& slot = slots_[index];  // the step may have started routines and grown the table
    slot.executing = false;
    if (coroutine.done() || slot.stopRequested) Finish(index);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    Slot* slot = Live(handle);
    if (!slot || slot->stopRequested) return;
    slot->stopRequested = true;
    // A routine that is running its step ends when the step suspends.
    if (!slot->executing) Finish(handle.slot_);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    std::vector<RoutineHandle> handles = std::move(owner->routines_);
    owner->routines_.clear();
    for (const RoutineHandle& handle : handles) Stop(handle);
}

void RoutineScheduler::Finish(uint32_t index) {
    Slot& slot = slots_[index];
    Routine::Handle coroutine = slot.coroutine;
    std::exception_ptr error = coroutine.promise().error;
    Component* owner = slot.owner;
    std::vector<RoutineHandle> awaiters = std::move(slot.awaiters);
    RoutineHandle self = HandleOf(index);

    coroutine.destroy();
    slot.coroutine = {};
    slot.awaiters.clear();
    slot.owner = nullptr;
    slot.stopRequested = false;
    ++slot.generation;
    freeSlots_.push_back(index);
    --running_;

    if (owner) {
        auto& list = owner->routines_;
        auto it = std::find(list.begin(), list.end(), self);
        if (it != list.end()) list.erase(it);
    }
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(Component::Describe(owner) + ": a routine failed: " + e.what());
        } catch (...) {
            Log::Error(Component::Describe(owner) + ": a routine failed");
        }
    }
    // Routines awaiting this one go on in the same frame and step.
    for (const RoutineHandle& awaiter : awaiters) {
        Slot* waiting = Live(awaiter);
        if (waiting && !waiting->stopRequested && !waiting->executing) Resume(awaiter.slot_);
    }
}

void RoutineScheduler::WaitFor(uint32_t slot, const RoutineHandle& other) {
    if (Slot* target = Live(other)) target->awaiters.push_back(HandleOf(slot));
}

void RoutineScheduler::BeginFrame(uint64_t frame) {
    frame_ = frame;
    if (dueFrameWaits_.empty()) {
        std::swap(dueFrameWaits_, frameWaits_);
    } else {  // a frame without a routine step: its waits stay due, after the older ones
        dueFrameWaits_.insert(dueFrameWaits_.end(), frameWaits_.begin(), frameWaits_.end());
        frameWaits_.clear();
    }
    for (const Wait& wait : newTimed_) {
        timed_.push_back(wait);
        std::push_heap(timed_.begin(), timed_.end(), Later<Wait>);
    }
    newTimed_.clear();
}

void RoutineScheduler::ResumeDue(uint64_t frame, double gameTime) {
    SetNow(frame, gameTime);
    TakeDueTimed(gameTime);
    ResumeInOrder();
    dueFrameWaits_.clear();
    dueTimed_.clear();
}

void RoutineScheduler::TakeDueTimed(double gameTime) {
    // Frame times summed in floating point fall a hair short of round totals (120 frames
    // of 1/60 s make 1.9999999999999978 s); a microsecond of slack keeps "2 s" at frame 120.
    constexpr double kSlack = 1e-6;
    while (!timed_.empty() && timed_.front().due <= gameTime + kSlack) {
        std::pop_heap(timed_.begin(), timed_.end(), Later<Wait>);
        dueTimed_.push_back(timed_.back());
        timed_.pop_back();
    }
}

void RoutineScheduler::ResumeInOrder() {
    // Both lists are in (due, sequence) order; merge them. Each wait is copied out before
    // its routine resumes: a step may start routines, and so reach the wait lists.
    size_t a = 0, b = 0;
    while (b < dueTimed_.size()) {
        if (a < dueFrameWaits_.size() && !Later(dueFrameWaits_[a], dueTimed_[b])) ResumeIfLive(dueFrameWaits_[a++]);
        else ResumeIfLive(dueTimed_[b++]);
    }
    for (; a < dueFrameWaits_.size(); ++a) ResumeIfLive(dueFrameWaits_[a]);
}

void RoutineScheduler::ResumeIfLive(Wait wait) {
    // A routine stopped or ended since it began to wait left its slot with a new generation.
    const Slot& slot = slots_[wait.slot];
    if (slot.generation == wait.generation && !slot.stopRequested) Resume(wait.slot, wait.coroutine);
}
