#include "platform/settings/FileSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/settings/SettingsJson.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "settings.json";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kUnreadableSuffix = ".unreadable-";

/// Describes the failure of the system call that has just returned, from errno.
std::string SystemError(const std::string& what, const fs::path& path) {
    const int error = errno;
    return what + " " + path.string() + ": " + std::generic_category().message(error);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Empty on success, otherwise what went wrong.
std::string ReadWholeFile(const fs::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return SystemError("cannot open", path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return SystemError("cannot read", path);
    contents = std::move(buffer).str();
    return "";
}

std::string WriteAndSync(const fs::path& path, const std::string& contents) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return SystemError("cannot create", path);
    std::string error;
    for (size_t written = 0; written < contents.size() && error.empty();) {
        ssize_t count = ::write(fd, contents.data() + written, contents.size() - written);
        if (count > 0) written += static_cast<size_t>(count);
        else if (errno != EINTR) error = SystemError("cannot write", path);
    }
    if (error.empty() && ::fsync(fd) != 0) error = SystemError("cannot sync", path);
    if (::close(fd) != 0 && error.empty()) error = SystemError("cannot close", path);
    return error;
}

std::string SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemError("cannot open directory", dir);
    std::string error;
    if (::fsync(fd) != 0) error = SystemError("cannot sync directory", dir);
    ::close(fd);
    return error;
}

std::string CreateDirectory(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return ec ? "cannot create directory " + dir.string() + ": " + ec.message() : "";
}

/// Replaces `target` with `contents` so that a crash at any point leaves either the old
/// or the new file: the rename is atomic, and the syncs order the data before it and
/// make the rename itself durable. Empty on success, otherwise what went wrong.
std::string ReplaceAtomically(const fs::path& dir, const fs::path& temp, const fs::path& target,
                              const std::string& contents) {
    if (auto error = CreateDirectory(dir); !error.empty()) return error;
    std::error_code ignored;
    if (auto error = WriteAndSync(temp, contents); !error.empty()) {
        fs::remove(temp, ignored);
        return error;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        auto error = SystemError("cannot rename " + temp.string() + " to", target);
        fs::remove(temp, ignored);
        return error;
    }
    return SyncDirectory(dir);
}
}  // namespace

FileSettings::FileSettings(fs::path dataDir, std::chrono::milliseconds coalesceWindow)
    : dataDir_(std::move(dataDir)),
      filePath_(dataDir_ / kFileName),
      tempPath_(dataDir_ / (std::string(kFileName) + kTempSuffix)),
      coalesceWindow_(coalesceWindow) {
    Load();
    writer_ = std::thread([this] { RunWriter(); });
}

FileSettings::~FileSettings() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    writerWake_.notify_all();
    writer_.join();
}

void FileSettings::Load() {
    if (auto error = CreateDirectory(dataDir_); !error.empty()) ReportWriteError(error);

    std::error_code ec;
    if (fs::remove(tempPath_, ec)) Log::Warning("Settings: removed " + tempPath_.string() + " left by an interrupted write");

    bool present = fs::exists(filePath_, ec);
    if (!present && !ec) return;  // first run: an empty store

    std::string text;
    std::string readError = ec ? "cannot access " + filePath_.string() + ": " + ec.message() : ReadWholeFile(filePath_, text);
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
    std::error_code ec;
    for (int counter = 1; fs::exists(aside, ec); ++counter) aside = base + "-" + std::to_string(counter);

    fs::rename(filePath_, aside, ec);
    std::string outcome = ec ? "could not move it aside to " + aside.string() + ": " + ec.message()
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
    urgentUpTo_ = changeCount_;
    writerWake_.notify_one();
}

void FileSettings::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = changeCount_;
    if (attemptedCount_ >= target) return;
    urgentUpTo_ = std::max(urgentUpTo_, target);
    writerWake_.notify_one();
    writeDone_.wait(lock, [&] { return attemptedCount_ >= target; });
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

void FileSettings::RunWriter() {
    std::unique_lock lock(mutex_);
    while (true) {
        writerWake_.wait(lock, [this] { return stopping_ || HasPendingChanges(); });
        if (!HasPendingChanges()) return;  // stopping, and everything is written
        // Let a burst of changes gather into one write.
        writerWake_.wait_for(lock, coalesceWindow_, [this] { return IsUrgent(); });

        SettingsValues snapshot = values_;
        const std::uint64_t snapshotNumber = changeCount_;
        lock.unlock();
        std::string error = ReplaceAtomically(dataDir_, tempPath_, filePath_, SettingsJson::Encode(snapshot));
        lock.lock();

        attemptedCount_ = snapshotNumber;
        if (error.empty()) ++writeCount_;
        else ReportWriteError(error);
        writeDone_.notify_all();
    }
}

// Called with the mutex held (or before the writer starts).
void FileSettings::ReportWriteError(const std::string& error) {
    if (reportedErrors_.insert(error).second) Log::Error("Settings: " + error + "; settings are kept in memory only");
}
