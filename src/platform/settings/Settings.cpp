/*
 * Holds the process-wide store in a function-local static behind a mutex. The lock covers only the
 * pointer, not the use of the reference that Current() returns.
 */
#include "platform/settings/Settings.h"

#include <mutex>
#include <utility>

#include "platform/settings/MemorySettings.h"

namespace {
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

// Created on first use, so it is ready even for calls made during static initialisation.
std::shared_ptr<Settings>& CurrentStore() {
    static std::shared_ptr<Settings> store = std::make_shared<MemorySettings>();
    return store;
}
}  // namespace

Settings& Settings::Current() {
    std::lock_guard lock(CurrentMutex());
    return *CurrentStore();
}

void Settings::SetCurrent(std::shared_ptr<Settings> settings) {
    if (!settings) settings = std::make_shared<MemorySettings>();
    std::shared_ptr<Settings> previous;
    {
        std::lock_guard lock(CurrentMutex());
        previous = std::exchange(CurrentStore(), std::move(settings));
    }
    // Destroyed outside the lock: a file store flushes to disk on destruction.
}
