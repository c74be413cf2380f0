#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/settings/FileSystem.h"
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
/// reported in the log, and the store starts empty.
///
/// A failed write (no space, a failing sync or rename, ...) leaves the previous file as
/// it was and removes the temp file. It is logged, naming the operation and the file
/// (each distinct error once until a write succeeds again), and LastSaveError() tells
/// it until a write succeeds. The
/// in-memory state stays authoritative: the next change, Save(), flush() or the
/// destructor writes everything again.
///
/// Every file operation goes through the FileSystem given (the machine's by default).
///
/// One FileSettings per data directory at a time.
class FileSettings : public Settings {
public:
    static constexpr std::chrono::milliseconds kDefaultCoalesceWindow{50};

    explicit FileSettings(std::filesystem::path dataDir,
                          std::chrono::milliseconds coalesceWindow = kDefaultCoalesceWindow,
                          std::shared_ptr<FileSystem> fileSystem = nullptr);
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
    std::string LastSaveError() override;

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
    bool IsUnsaved() const { return savedCount_ < changeCount_; }
    /// After a failed write with nothing changed since, asks the writer to try again.
    void RetryIfUnsaved();
    /// Asks for a write attempt that begins after this call (Save, flush, shutdown).
    void RequestFreshAttempt();
    void RecordWriteOutcome(std::uint64_t snapshotNumber, const std::string& error);
    void ReportWriteError(const std::string& error);
    std::string ReplaceAtomically(const std::string& contents);
    std::string WriteAndSync(const std::filesystem::path& path, const std::string& contents);
    std::string CreateDataDirectory();

    const std::filesystem::path dataDir_;
    const std::filesystem::path filePath_;
    const std::filesystem::path tempPath_;
    const std::chrono::milliseconds coalesceWindow_;
    const std::shared_ptr<FileSystem> fileSystem_;

    mutable std::mutex mutex_;
    std::condition_variable writerWake_;
    std::condition_variable writeDone_;
    SettingsValues values_;
    // Changes are numbered; the writer records the number of the last snapshot it tried
    // to write, whether or not the write succeeded, so flush() cannot hang on a bad disk.
    std::uint64_t changeCount_ = 0;
    std::uint64_t attemptedCount_ = 0;
    std::uint64_t savedCount_ = 0;  // the number of the last snapshot on disk
    // Write attempts begun and ended, so that a request can tell one under way (begun
    // before it) from the ones after it.
    std::uint64_t attemptsBegun_ = 0;
    std::uint64_t attemptsEnded_ = 0;
    bool retryAfterFailure_ = false;
    std::uint64_t urgentUpTo_ = 0;
    std::uint64_t writeCount_ = 0;
    bool stopping_ = false;
    std::set<std::string> reportedErrors_;
    std::string lastSaveError_;

    std::thread writer_;
};
