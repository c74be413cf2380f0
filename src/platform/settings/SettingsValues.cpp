/*
 * Keeps an ordered map from key to int or string: reads fall back to the caller's default without
 * converting or inserting, and removals report whether they found anything.
 */
#include "platform/settings/SettingsValues.h"

#include <utility>

SettingsValues::SettingsValues(Map entries) : entries_(std::move(entries)) {}

int SettingsValues::GetInt(const std::string& key, int defaultValue) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    // Null when a string is held, so a stored "5" gives the default, not 5.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string SettingsValues::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

// Replaces an existing entry together with its type.
void SettingsValues::Set(const std::string& key, Value value) { entries_.insert_or_assign(key, std::move(value)); }

bool SettingsValues::Has(const std::string& key) const { return entries_.contains(key); }

bool SettingsValues::Delete(const std::string& key) { return entries_.erase(key) > 0; }

bool SettingsValues::DeleteAll() {
    // Must be read before the clear.
    bool hadEntries = !entries_.empty();
    entries_.clear();
    return hadEntries;
}
