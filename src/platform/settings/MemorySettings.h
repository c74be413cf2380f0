#pragma once
#include <mutex>

#include "platform/settings/Settings.h"
#include "platform/settings/SettingsValues.h"

/// A settings store that lives in memory only (tests, and the default current store).
/// Thread-safe; Save() and flush() have nothing to wait for.
class MemorySettings : public Settings {
public:
    int GetInt(const std::string& key, int defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, std::string value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}
    void flush() override {}

private:
    std::mutex mutex_;
    SettingsValues values_;
};
