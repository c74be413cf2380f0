#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// A thread of its own that runs posted tasks one after another, in the order they were
/// posted. It starts with the first task. A task that throws is logged; the next one runs.
class UiThread {
public:
    UiThread() = default;
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    /// Queues the task and returns at once. After Stop() tasks are dropped (logged).
    void Post(std::function<void()> task);
    /// Waits until every task posted before the call has run. Called on the thread
    /// itself it returns at once (the calling task is still running).
    void Flush();
    /// Runs what is queued, then ends the thread and joins it.
    void Stop();

private:
    void Run();
    void RunTask(const std::function<void()>& task);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable progress_;
    std::deque<std::function<void()>> tasks_;
    uint64_t posted_ = 0;
    uint64_t finished_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
