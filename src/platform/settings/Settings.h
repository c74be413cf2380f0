#pragma once
#include <memory>
#include <string>

/// The device's persistent key-value store: integer and string values by string key.
///
/// A key holds either an int or a string. Reading a missing key, or a key of the other
/// type, returns the given default. A value set is read back at once; persistence happens
/// behind the caller's back (Save() only asks for it to happen soon, flush() waits for it).
class Settings {
public:
    virtual ~Settings() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    /// Asks for the current state to be persisted soon; never waits for the disk.
    virtual void Save() = 0;
    /// Returns once everything set before the call has been written (or the attempt failed).
    virtual void flush() = 0;
    /// What went wrong with the latest attempt to persist; empty when it succeeded (or
    /// there was none, or the store lives in memory only).
    virtual std::string LastSaveError() { return ""; }

    /// The process-wide store the components use; an in-memory one until SetCurrent().
    static Settings& Current();
    /// Replaces the process-wide store (nullptr installs a fresh in-memory one). The
    /// previous store is released here, so references taken from Current() before the
    /// call must not be used after it: swap stores at start-up or between tests only.
    static void SetCurrent(std::shared_ptr<Settings> settings);
};
