/*
 * Carries out the settings store's file operations through std::filesystem and POSIX calls,
 * reporting system failures as error codes. Reading and writing loop until everything is
 * transferred, because a single call may move fewer bytes than asked or be interrupted by a
 * signal.
 */
#include "platform/settings/PosixFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace fs = std::filesystem;

namespace {
// Call it right after the failing call, since a later call may overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }
}  // namespace

std::shared_ptr<FileSystem> PosixFileSystem::Shared() {
    static const std::shared_ptr<FileSystem> shared = std::make_shared<PosixFileSystem>();
    return shared;
}

std::error_code PosixFileSystem::CreateDirectories(const fs::path& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    return error;
}

std::error_code PosixFileSystem::Exists(const fs::path& path, bool& exists) {
    std::error_code error;
    // A missing path gives false without an error, while a failed lookup gives false with one, so
    // callers check the error first.
    exists = fs::exists(path, error);
    return error;
}

std::error_code PosixFileSystem::ReadFile(const fs::path& path, std::string& contents) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::string text;
    char buffer[65536];
    std::error_code error;
    while (true) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) text.append(buffer, static_cast<size_t>(count));
        else if (count == 0) break;
        else if (errno != EINTR) {
            // Taken before the close below, which could change errno.
            error = LastError();
            break;
        }
    }
    ::close(fd);
    // A read that fails halfway leaves the caller's string untouched.
    if (!error) contents = std::move(text);
    return error;
}

std::error_code PosixFileSystem::Remove(const fs::path& path, bool& removed) {
    std::error_code error;
    removed = fs::remove(path, error);
    return error;
}

// Both paths must be on the same file system; FileSettings keeps its temp file beside the target.
std::error_code PosixFileSystem::Rename(const fs::path& from, const fs::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code PosixFileSystem::OpenForWriting(const fs::path& path, Handle& handle) {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return handle < 0 ? LastError() : std::error_code();
}

// Resumes after a partial write: if 6 of 10 bytes go out, the next call starts at data + 6 with 4
// left.
std::error_code PosixFileSystem::Write(Handle handle, const char* data, std::size_t size, std::size_t& written) {
    written = 0;
    while (written < size) {
        ssize_t count = ::write(handle, data + written, size - written);
        if (count > 0) written += static_cast<size_t>(count);
        else if (count == 0) return std::make_error_code(std::errc::io_error);  // no progress: give up
        else if (errno != EINTR) return LastError();
    }
    return {};
}

std::error_code PosixFileSystem::Sync(Handle handle) { return ::fsync(handle) == 0 ? std::error_code() : LastError(); }

// Not retried on EINTR: Linux has released the descriptor by then, and its number may already
// belong to another thread's file.
std::error_code PosixFileSystem::Close(Handle handle) { return ::close(handle) == 0 ? std::error_code() : LastError(); }

// fsync needs a descriptor, so the directory is opened read-only just for this call.
std::error_code PosixFileSystem::SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error = Sync(fd);
    ::close(fd);
    return error;
}
