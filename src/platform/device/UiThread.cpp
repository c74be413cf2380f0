/*
 * Runs posted tasks on one worker thread that Post starts on demand. The mutex guards the queue,
 * the stop flag and two counters: posted_ grows with each accepted task, finished_ with each one
 * run, and Flush compares them. wake_ signals work or stopping to the worker, progress_ signals
 * finished tasks to those waiting in Flush.
 */
#include "platform/device/UiThread.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

// Destroying a std::thread that is still joinable ends the program, so it is joined here; after an
// earlier Stop() this finds nothing left to join.
UiThread::~UiThread() { Stop(); }

void UiThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            Log::Warning("UI thread: a task posted after shutdown is dropped");
            return;
        }
        tasks_.push_back(std::move(task));
        ++posted_;
        // Started under the lock, so two threads posting at once cannot both start a worker.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void UiThread::Flush() {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() == thread_.get_id()) return;
    // Fixes the goal at the time of the call: with 5 posted and 3 finished it waits for 5, and a
    // sixth task posted meanwhile does not prolong it. If nothing was ever posted, 0 >= 0 holds at
    // once.
    const uint64_t target = posted_;
    progress_.wait(lock, [&] { return finished_ >= target; });
}

void UiThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Joined with the mutex released, since the worker needs it to drain the queue. The id check
    // keeps a task that calls Stop() from joining its own thread.
    if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

void UiThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, and everything queued has run
        // Moved out of the queue before unlocking, because other threads may change the deque
        // while the task runs.
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Released during the task, so that the task itself and other threads can post.
        lock.unlock();
        RunTask(task);
        lock.lock();
        ++finished_;
        progress_.notify_all();
    }
}

// Nothing may escape from here: an exception leaving the thread function would end the program. A
// failed task therefore still counts as finished, and Flush does not hang on it.
void UiThread::RunTask(const std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& error) {
        Log::Error(std::string("UI thread: task failed: ") + error.what());
    } catch (...) {
        Log::Error("UI thread: task failed: unknown error");
    }
}
