#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

/// The file operations the file settings store performs, one call per system call it
/// makes, so that a store can run on a file system whose calls fail on purpose. Each
/// returns the system's error (an errno value in the generic category) or an empty code.
class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;

    virtual std::error_code CreateDirectories(const std::filesystem::path& dir) = 0;
    /// Whether `path` exists; an error when that cannot be told.
    virtual std::error_code Exists(const std::filesystem::path& path, bool& exists) = 0;
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& contents) = 0;
    /// Removing a file that is not there is no error; `removed` tells whether one was.
    virtual std::error_code Remove(const std::filesystem::path& path, bool& removed) = 0;
    /// Replaces `to` atomically.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    /// Creates or truncates a file for writing.
    virtual std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) = 0;
    /// Writes up to `size` bytes; `written` says how many went out, also on an error.
    virtual std::error_code Write(Handle handle, const char* data, std::size_t size, std::size_t& written) = 0;
    virtual std::error_code Sync(Handle handle) = 0;
    /// Releases the handle whatever it returns.
    virtual std::error_code Close(Handle handle) = 0;
    /// Makes the directory's entries (a rename into it) durable.
    virtual std::error_code SyncDirectory(const std::filesystem::path& dir) = 0;
};
