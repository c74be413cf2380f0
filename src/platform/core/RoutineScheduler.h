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
    void ResumeDue(uint64_t frame, double gameTime);

    /// The clock the awaiters read when they begin to wait.
    void SetNow(uint64_t frame, double gameTime) {
        frame_ = frame;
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
    struct Wait {
        double due;
        uint64_t sequence;
        uint64_t frame;  // frame in which it began to wait
        uint32_t slot;
        uint32_t generation;
    };

    void WaitFrame(uint32_t slot);
    void WaitSeconds(uint32_t slot, float seconds);
    void WaitFor(uint32_t slot, const RoutineHandle& other);

    Slot* Live(const RoutineHandle& handle);
    const Slot* Live(const RoutineHandle& handle) const;
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    uint32_t AllocateSlot();
    RoutineHandle HandleOf(uint32_t slot) const { return {const_cast<RoutineScheduler*>(this), slot, slots_[slot].generation}; }

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Wait> nextFrame_;
    std::vector<Wait> timed_;  // min-heap on (due, sequence)
    std::vector<Wait> dueNow_;
    std::vector<Wait> dueTimed_;
    std::vector<Wait> notYet_;
    uint64_t sequence_ = 0;
    uint64_t frame_ = 0;
    double gameTime_ = 0;
    size_t running_ = 0;
};
