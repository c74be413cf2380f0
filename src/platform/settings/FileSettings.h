#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/settings/Settings.h"
#include "platform/settings/SettingsValues.h"

/// A settings store persisted in `<data dir>/settings.json` (format: SettingsJson.h).
///
/// Reads and writes touch memory only. Every change schedules a persist: a writer thread
/// waits up to the coalescing window for more changes, then writes the latest state to
/// `settings.json.tmp`, fsyncs it, renames it over `settings.json` and fsyncs the
/// directory, so the file always holds either the old or the new state. Save() and
/// flush() cut the window short; the destructor flushes and stops the writer.
///
/// On construction a leftover temp file is removed; a file that cannot be read or
/// parsed is moved aside to `settings.json.unreadable-<UTC YYYYMMDDTHHMMSSZ>[-N]`,
/// reported in the log, and the store starts empty. Write failures are reported once
/// per distinct error; the in-memory state stays authoritative either way.
///
/// One FileSettings per data directory at a time.
class FileSettings : public Settings {
public:
    static constexpr std::chrono::milliseconds kDefaultCoalesceWindow{50};

    explicit FileSettings(std::filesystem::path dataDir,
                          std::chrono::milliseconds coalesceWindow = kDefaultCoalesceWindow);
    ~FileSettings() override;
    FileSettings(const FileSettings&) = delete;
    FileSettings& operator=(const FileSettings&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, std::string value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    void flush() override;

    const std::filesystem::path& FilePath() const { return filePath_; }
    /// How many snapshots have been written to disk successfully.
    std::uint64_t WriteCount() const;

private:
    void Load();
    void MoveAside(const std::string& problem);
    void MarkChanged();
    void RunWriter();
    bool HasPendingChanges() const { return changeCount_ > attemptedCount_; }
    bool IsUrgent() const { return stopping_ || urgentUpTo_ > attemptedCount_; }
    void ReportWriteError(const std::string& error);

    const std::filesystem::path dataDir_;
    const std::filesystem::path filePath_;
    const std::filesystem::path tempPath_;
    const std::chrono::milliseconds coalesceWindow_;

    mutable std::mutex mutex_;
    std::condition_variable writerWake_;
    std::condition_variable writeDone_;
    SettingsValues values_;
    // Changes are numbered; the writer records the number of the last snapshot it tried
    // to write, whether or not the write succeeded, so flush() cannot hang on a bad disk.
    std::uint64_t changeCount_ = 0;
    std::uint64_t attemptedCount_ = 0;
    std::uint64_t urgentUpTo_ = 0;
    std::uint64_t writeCount_ = 0;
    bool stopping_ = false;
    std::set<std::string> reportedErrors_;

    std::thread writer_;
};
