/*
 * Declares the FileSystem that FileSettings falls back on when it is given none. A handle is a
 * bare file descriptor: OpenForWriting yields it, Write and Sync use it, and the caller must pass
 * it to Close exactly once.
 */
#pragma once
#include <memory>

#include "platform/settings/FileSystem.h"

/// The machine's own file system through the POSIX calls.
class PosixFileSystem : public FileSystem {
public:
    /// One shared instance; it holds no state.
    static std::shared_ptr<FileSystem> Shared();

    std::error_code CreateDirectories(const std::filesystem::path& dir) override;
    std::error_code Exists(const std::filesystem::path& path, bool& exists) override;
    // Reads the whole file into memory; `contents` changes only on success.
    std::error_code ReadFile(const std::filesystem::path& path, std::string& contents) override;
    std::error_code Remove(const std::filesystem::path& path, bool& removed) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) override;
    std::error_code Write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
    std::error_code Sync(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code SyncDirectory(const std::filesystem::path& dir) override;
};
