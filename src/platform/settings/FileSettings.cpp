#include "platform/settings/FileSettings.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/core/Log.h"
#include "platform/settings/PosixFileSystem.h"
#include "platform/settings/SettingsJson.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "settings.json";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kUnreadableSuffix = ".unreadable-";

/// "cannot write <path>: No space left on device"; empty without an error.
std::string Describe(std::error_code error, const std::string& what, const fs::path& path) {
    return error ? what + " " + path.string() + ": " + error.message() : "";
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}
}  // namespace

FileSettings::FileSettings(fs::path dataDir, std::chrono::milliseconds coalesceWindow,
                           std::shared_ptr<FileSystem> fileSystem)
    : dataDir_(std::move(dataDir)),
      filePath_(dataDir_ / kFileName),
      tempPath_(dataDir_ / (std::string(kFileName) + kTempSuffix)),
      coalesceWindow_(coalesceWindow),
      fileSystem_(fileSystem ? std::move(fileSystem) : PosixFileSystem::Shared()) {
    Load();
    writer_ = std::thread([this] { RunWriter(); });
}

FileSettings::~FileSettings() {
    {
        std::lock_guard lock(mutex_);
        RequestFreshAttempt();  // the last chance to keep what a failed write left in memory only
        stopping_ = true;
    }
    writerWake_.notify_all();
    writer_.join();
}

void FileSettings::Load() {
    if (auto error = CreateDataDirectory(); !error.empty()) ReportWriteError(error);

    bool removed = false;
    if (!fileSystem_->Remove(tempPath_, removed) && removed)
        Log::Warning("Settings: removed " + tempPath_.string() + " left by an interrupted write");

    bool present = false;
    std::string readError = Describe(fileSystem_->Exists(filePath_, present), "cannot access", filePath_);
    if (readError.empty() && !present) return;  // first run: an empty store

    std::string text;
    if (readError.empty()) readError = Describe(fileSystem_->ReadFile(filePath_, text), "cannot read", filePath_);
    if (!readError.empty()) {
        MoveAside(readError);
        return;
    }
    auto decoded = SettingsJson::Decode(text);
    if (!decoded.ok()) {
        MoveAside(decoded.error);
        return;
    }
    values_ = std::move(decoded.values);
}

void FileSettings::MoveAside(const std::string& problem) {
    const std::string base = filePath_.string() + kUnreadableSuffix + UtcStamp();
    fs::path aside = base;
    bool taken = false;
    for (int counter = 1; !fileSystem_->Exists(aside, taken) && taken; ++counter) aside = base + "-" + std::to_string(counter);

    std::error_code error = fileSystem_->Rename(filePath_, aside);
    std::string outcome = error ? "could not move it aside to " + aside.string() + ": " + error.message()
                                : "moved it aside to " + aside.string();
    Log::Error("Settings: cannot load " + filePath_.string() + ": " + problem + "; " + outcome +
               "; starting with empty settings");
}

int FileSettings::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    return values_.GetInt(key, defaultValue);
}

std::string FileSettings::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    return values_.GetString(key, defaultValue);
}

void FileSettings::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, value);
    MarkChanged();
}

void FileSettings::SetString(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, std::move(value));
    MarkChanged();
}

bool FileSettings::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return values_.Has(key);
}

void FileSettings::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (values_.Delete(key)) MarkChanged();
}

void FileSettings::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.DeleteAll()) MarkChanged();
}

void FileSettings::Save() {
    std::lock_guard lock(mutex_);
    RequestFreshAttempt();
    urgentUpTo_ = changeCount_;
    writerWake_.notify_one();
}

void FileSettings::flush() {
    std::unique_lock lock(mutex_);
    RequestFreshAttempt();
    const std::uint64_t target = changeCount_;
    const std::uint64_t begunBefore = attemptsBegun_;
    // Done once it is on disk, or once an attempt that saw the disk as it is now has ended:
    // such an attempt snapshots every change made before the call.
    auto done = [&] { return savedCount_ >= target || attemptsEnded_ > begunBefore; };
    if (done()) return;
    urgentUpTo_ = std::max(urgentUpTo_, target);
    writerWake_.notify_one();
    writeDone_.wait(lock, done);
}

std::string FileSettings::LastSaveError() {
    std::lock_guard lock(mutex_);
    return lastSaveError_;
}

std::uint64_t FileSettings::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writeCount_;
}

// Called with the mutex held.
void FileSettings::MarkChanged() {
    // Only an idle writer needs waking: a busy one picks the change up when it looks again.
    bool writerIdle = !HasPendingChanges();
    ++changeCount_;
    if (writerIdle) writerWake_.notify_one();
}

// Called with the mutex held. The state is unchanged, but it counts as a new change so
// that the writer's bookkeeping stays one number per snapshot.
void FileSettings::RetryIfUnsaved() {
    if (!HasPendingChanges() && IsUnsaved()) MarkChanged();
}

// Called with the mutex held. A write under way began before the request, on the disk as
// it was then; should it fail, the writer tries once more.
void FileSettings::RequestFreshAttempt() {
    if (attemptsBegun_ > attemptsEnded_) retryAfterFailure_ = true;
    else RetryIfUnsaved();
}

void FileSettings::RunWriter() {
    std::unique_lock lock(mutex_);
    while (true) {
        writerWake_.wait(lock, [this] { return stopping_ || HasPendingChanges(); });
        if (!HasPendingChanges()) return;  // stopping, and everything is written
        // Let a burst of changes gather into one write.
        writerWake_.wait_for(lock, coalesceWindow_, [this] { return IsUrgent(); });

        SettingsValues snapshot = values_;
        const std::uint64_t snapshotNumber = changeCount_;
        ++attemptsBegun_;
        lock.unlock();
        std::string error = ReplaceAtomically(SettingsJson::Encode(snapshot));
        lock.lock();
        ++attemptsEnded_;
        RecordWriteOutcome(snapshotNumber, error);
        writeDone_.notify_all();
    }
}

// Called with the mutex held.
void FileSettings::RecordWriteOutcome(std::uint64_t snapshotNumber, const std::string& error) {
    attemptedCount_ = snapshotNumber;
    const bool retry = std::exchange(retryAfterFailure_, false);
    if (!error.empty()) {
        ReportWriteError(error);
        lastSaveError_ = error;
        if (retry) {
            RetryIfUnsaved();
            urgentUpTo_ = changeCount_;
        }
        return;
    }
    savedCount_ = snapshotNumber;
    ++writeCount_;
    if (!lastSaveError_.empty()) Log::Info("Settings: " + filePath_.string() + " is written again");
    lastSaveError_.clear();
    reportedErrors_.clear();  // a fault that comes back is news again
}

// Called with the mutex held (or before the writer starts).
void FileSettings::ReportWriteError(const std::string& error) {
    if (reportedErrors_.insert(error).second) Log::Error("Settings: " + error + "; settings are kept in memory only");
}

std::string FileSettings::CreateDataDirectory() {
    return Describe(fileSystem_->CreateDirectories(dataDir_), "cannot create directory", dataDir_);
}

/// Replaces the file with `contents` so that a crash at any point leaves either the old
/// or the new file: the rename is atomic, and the syncs order the data before it and
/// make the rename itself durable. Empty on success, otherwise what went wrong.
std::string FileSettings::ReplaceAtomically(const std::string& contents) {
    if (auto error = CreateDataDirectory(); !error.empty()) return error;
    bool removed = false;
    if (auto error = WriteAndSync(tempPath_, contents); !error.empty()) {
        fileSystem_->Remove(tempPath_, removed);
        return error;
    }
    if (auto error = fileSystem_->Rename(tempPath_, filePath_)) {
        fileSystem_->Remove(tempPath_, removed);
        return Describe(error, "cannot rename " + tempPath_.string() + " to", filePath_);
    }
    return Describe(fileSystem_->SyncDirectory(dataDir_), "cannot sync directory", dataDir_);
}

std::string FileSettings::WriteAndSync(const fs::path& path, const std::string& contents) {
    FileSystem::Handle handle{};
    if (auto error = fileSystem_->OpenForWriting(path, handle)) return Describe(error, "cannot create", path);
    std::size_t written = 0;
    std::string error = Describe(fileSystem_->Write(handle, contents.data(), contents.size(), written), "cannot write", path);
    if (error.empty() && written != contents.size()) error = "cannot write " + path.string() + ": the write stopped short";
    if (error.empty()) error = Describe(fileSystem_->Sync(handle), "cannot sync", path);
    std::string closeError = Describe(fileSystem_->Close(handle), "cannot close", path);
    return error.empty() ? closeError : error;
}
