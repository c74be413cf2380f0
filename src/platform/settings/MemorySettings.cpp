/*
 * Forwards each store call to one SettingsValues object while holding the store's mutex, so calls
 * from several threads run one at a time. GetString returns by value, and the caller's string is
 * built before the lock is released.
 */
#include "platform/settings/MemorySettings.h"

#include <utility>

int MemorySettings::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    return values_.GetInt(key, defaultValue);
}

std::string MemorySettings::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    return values_.GetString(key, defaultValue);
}

void MemorySettings::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, value);
}

void MemorySettings::SetString(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, std::move(value));
}

bool MemorySettings::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return values_.Has(key);
}

// Whether anything was deleted is ignored: unlike FileSettings, there is no write to schedule.
void MemorySettings::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.Delete(key);
}

void MemorySettings::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.DeleteAll();
}
