#pragma once
#include <map>
#include <string>
#include <variant>

/// The plain contents of a settings store: each key holds an int or a string.
/// Not thread-safe; the stores guard it.
class SettingsValues {
public:
    using Value = std::variant<int, std::string>;
    using Map = std::map<std::string, Value>;

    SettingsValues() = default;
    explicit SettingsValues(Map entries);

    /// The int under `key`, or `defaultValue` when the key is missing or holds a string.
    int GetInt(const std::string& key, int defaultValue) const;
    /// The string under `key`, or `defaultValue` when the key is missing or holds an int.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void Set(const std::string& key, Value value);
    bool Has(const std::string& key) const;
    /// Returns whether anything was removed.
    bool Delete(const std::string& key);
    /// Returns whether anything was removed.
    bool DeleteAll();

    const Map& Entries() const { return entries_; }

private:
    Map entries_;
};
