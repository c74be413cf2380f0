#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

class RoutineScheduler;

/// Waits until step 7 of the following frame.
struct NextFrame {};
/// Waits `seconds` of scaled game time.
struct Seconds {
    float seconds = 0.0f;
};

/// Names a started routine. It stays valid as a name after the routine ended; IsRunning
/// then says false. A default handle names nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, uint32_t slot, uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}
    RoutineScheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// A timed routine: a coroutine that a component starts with StartRoutine. It runs its
/// first step inside that call and waits with `co_await NextFrame{}`,
/// `co_await Seconds{t}` or `co_await otherHandle`.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        uint32_t generation = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct FrameAwaiter {
            promise_type& promise;
            bool await_ready() const noexcept { return false; }
            inline void await_suspend(Handle) const noexcept;
            void await_resume() const noexcept {}
        };
        struct SecondsAwaiter {
            promise_type& promise;
            float seconds;
            bool await_ready() const noexcept { return false; }
            inline void await_suspend(Handle) const noexcept;
            void await_resume() const noexcept {}
        };
        struct RoutineAwaiter {
            promise_type& promise;
            RoutineHandle other;
            bool await_ready() const noexcept { return !other.IsRunning(); }
            void await_suspend(Handle) const noexcept;
            void await_resume() const noexcept {}
        };

        FrameAwaiter await_transform(NextFrame) { return {*this}; }
        SecondsAwaiter await_transform(Seconds wait) { return {*this, wait.seconds}; }
        RoutineAwaiter await_transform(RoutineHandle other) { return {*this, other}; }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// The scheduler defines the inline awaiters: every routine body needs them, and a frame
// wait then costs one push onto a list instead of a call.
#include "platform/core/RoutineScheduler.h"
