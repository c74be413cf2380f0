#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/settings/FileSystem.h"

/// The machine's file system with calls that fail on demand, as a full disk, a failing
/// device or a read-only mount would make them fail. Safe to use from any thread: the
/// store's writer calls it while a test injects and clears faults.
class FaultyFileSystem : public FileSystem {
public:
    enum class Operation { CreateDirectories, Exists, ReadFile, Remove, Rename, OpenForWriting, Write, Sync, Close, SyncDirectory };

    struct Fault {
        Operation operation;
        int error;                           // the errno value the call fails with
        int times = -1;                      // how many calls fail; -1: every one until Clear()
        std::size_t bytesBeforeFailure = 0;  // Write: how much reaches the file first
    };

    FaultyFileSystem();

    void Inject(const Fault& fault);
    void Clear();
    /// How many calls of the operation were made, and how many of them failed.
    int Calls(Operation operation) const;
    int Failures(Operation operation) const;

    std::error_code CreateDirectories(const std::filesystem::path& dir) override;
    std::error_code Exists(const std::filesystem::path& path, bool& exists) override;
    std::error_code ReadFile(const std::filesystem::path& path, std::string& contents) override;
    std::error_code Remove(const std::filesystem::path& path, bool& removed) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) override;
    std::error_code Write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
    std::error_code Sync(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code SyncDirectory(const std::filesystem::path& dir) override;

private:
    /// Counts the call; the fault it runs into, if one is armed for it.
    std::optional<Fault> Enter(Operation operation);

    std::shared_ptr<FileSystem> real_;
    mutable std::mutex mutex_;
    std::map<Operation, Fault> faults_;
    std::map<Operation, int> calls_;
    std::map<Operation, int> failures_;
};
