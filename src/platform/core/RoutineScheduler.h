#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

class Component;

/// Owns the running routines of one runtime and resumes them in step 7 of the frame.
/// Slots are reused, so starting a routine allocates only its coroutine frame and
/// resuming one allocates nothing.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Registers the routine for `owner` and runs its first step now.
    RoutineHandle Start(Routine routine, Component* owner);
    /// Ends a routine; safe from inside any routine's step, also the routine's own.
    void Stop(const RoutineHandle& handle);
    void StopAllOf(Component* owner);
    bool IsRunning(const RoutineHandle& handle) const;

    /// Step 7: resumes every routine that is due, in the order in which they became due.
    /// A wait begun in a frame is never due before the following frame.
    void ResumeDue(uint64_t frame, double gameTime);

    /// The clock the awaiters read when they begin to wait. A new frame makes the waits
    /// begun in the earlier ones eligible.
    void SetNow(uint64_t frame, double gameTime) {
        if (frame != frame_) BeginFrame(frame);
        gameTime_ = gameTime;
    }
    size_t RunningCount() const { return running_; }

private:
    friend struct Routine::promise_type;

    struct Slot {
        Routine::Handle coroutine;
        uint32_t generation = 1;
        Component* owner = nullptr;
        bool executing = false;
        bool stopRequested = false;
        std::vector<RoutineHandle> awaiters;
    };
    /// A routine waiting, ordered by (due, sequence): the moment it becomes due, then the
    /// order in which the waits began. The coroutine is kept at hand so that resuming it
    /// does not first wait for its slot to be read.
    struct Wait {
        double due;
        uint64_t sequence;
        Routine::Handle coroutine;
        uint32_t slot;
        uint32_t generation;
    };

    void WaitFrame(Routine::Handle coroutine, uint32_t slot, uint32_t generation) {
        frameWaits_.push_back({gameTime_, sequence_++, coroutine, slot, generation});
    }
    void WaitSeconds(Routine::Handle coroutine, uint32_t slot, uint32_t generation, float seconds) {
        newTimed_.push_back({gameTime_ + seconds, sequence_++, coroutine, slot, generation});
    }
    void WaitFor(uint32_t slot, const RoutineHandle& other);

    void BeginFrame(uint64_t frame);
    void TakeDueTimed(double gameTime);
    void ResumeInOrder();
    void ResumeIfLive(Wait wait);

    Slot* Live(const RoutineHandle& handle);
    const Slot* Live(const RoutineHandle& handle) const;
    void Resume(uint32_t slot) { Resume(slot, slots_[slot].coroutine); }
    void Resume(uint32_t slot, Routine::Handle coroutine);
    void Finish(uint32_t slot);
    uint32_t AllocateSlot();
    RoutineHandle HandleOf(uint32_t slot) const { return {const_cast<RoutineScheduler*>(this), slot, slots_[slot].generation}; }

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // Next-frame waits begun in the current frame, and those begun earlier that the next
    // routine step resumes: a new frame swaps the two lists, so none is ever filtered.
    std::vector<Wait> frameWaits_;
    std::vector<Wait> dueFrameWaits_;
    // Timed waits begun in the current frame join the heap in the next one; the heap
    // (a min-heap on (due, sequence)) thus holds only waits that may be due now.
    std::vector<Wait> newTimed_;
    std::vector<Wait> timed_;
    // The timed waits the routine step is resuming, kept for its capacity.
    std::vector<Wait> dueTimed_;
    uint64_t sequence_ = 0;
    uint64_t frame_ = 0;
    double gameTime_ = 0;
    size_t running_ = 0;
};

inline void Routine::promise_type::FrameAwaiter::await_suspend(Handle coroutine) const noexcept {
    promise.scheduler->WaitFrame(coroutine, promise.slot, promise.generation);
}

inline void Routine::promise_type::SecondsAwaiter::await_suspend(Handle coroutine) const noexcept {
    promise.scheduler->WaitSeconds(coroutine, promise.slot, promise.generation, seconds);
}
