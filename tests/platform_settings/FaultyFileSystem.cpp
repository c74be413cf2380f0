/*
 * Wraps the real file system and makes chosen operations fail on demand. Each override first
 * passes through Enter, which counts the call under the mutex and returns a copy of the armed
 * fault, if there is one; the override then either reports that error or forwards the call. The
 * mutex is released before the real call, so slow disk work does not block a test that injects
 * faults or reads the counts.
 */
#include "FaultyFileSystem.h"

#include <algorithm>

#include "platform/settings/PosixFileSystem.h"

namespace fs = std::filesystem;

namespace {
// Error numbers are errno values, which the generic category lets callers compare with std::errc.
std::error_code Failure(int error) { return {error, std::generic_category()}; }
}  // namespace

FaultyFileSystem::FaultyFileSystem() : real_(PosixFileSystem::Shared()) {}

void FaultyFileSystem::Inject(const Fault& fault) {
    std::lock_guard lock(mutex_);
    // One fault is held per operation: a new one replaces the old along with its remaining count.
    faults_.insert_or_assign(fault.operation, fault);
}

// Disarms the faults but keeps the call and failure counts.
void FaultyFileSystem::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

int FaultyFileSystem::Calls(Operation operation) const {
    std::lock_guard lock(mutex_);
    // Uses find because operator[] would insert an entry and cannot be called on a const map; an
    // operation not yet called counts as 0.
    auto found = calls_.find(operation);
    return found == calls_.end() ? 0 : found->second;
}

int FaultyFileSystem::Failures(Operation operation) const {
    std::lock_guard lock(mutex_);
    auto found = failures_.find(operation);
    return found == failures_.end() ? 0 : found->second;
}

std::optional<FaultyFileSystem::Fault> FaultyFileSystem::Enter(Operation operation) {
    std::lock_guard lock(mutex_);
    ++calls_[operation];
    auto armed = faults_.find(operation);
    if (armed == faults_.end()) return std::nullopt;
    // Copied first, because the erase below invalidates the iterator.
    Fault fault = armed->second;
    // With times = 2 the first call leaves 1 and the second reaches 0 and disarms the fault. A
    // value of zero or less is not counted down and stays armed until cleared or replaced.
    if (armed->second.times > 0 && --armed->second.times == 0) faults_.erase(armed);
    ++failures_[operation];
    return fault;
}

std::error_code FaultyFileSystem::CreateDirectories(const fs::path& dir) {
    if (auto fault = Enter(Operation::CreateDirectories)) return Failure(fault->error);
    return real_->CreateDirectories(dir);
}

// With a fault armed the real call is skipped, so `exists` keeps the value the caller gave it. The
// out parameters of ReadFile, Remove and OpenForWriting behave the same way.
std::error_code FaultyFileSystem::Exists(const fs::path& path, bool& exists) {
    if (auto fault = Enter(Operation::Exists)) return Failure(fault->error);
    return real_->Exists(path, exists);
}

std::error_code FaultyFileSystem::ReadFile(const fs::path& path, std::string& contents) {
    if (auto fault = Enter(Operation::ReadFile)) return Failure(fault->error);
    return real_->ReadFile(path, contents);
}

std::error_code FaultyFileSystem::Remove(const fs::path& path, bool& removed) {
    if (auto fault = Enter(Operation::Remove)) return Failure(fault->error);
    return real_->Remove(path, removed);
}

std::error_code FaultyFileSystem::Rename(const fs::path& from, const fs::path& to) {
    if (auto fault = Enter(Operation::Rename)) return Failure(fault->error);
    return real_->Rename(from, to);
}

std::error_code FaultyFileSystem::OpenForWriting(const fs::path& path, Handle& handle) {
    if (auto fault = Enter(Operation::OpenForWriting)) return Failure(fault->error);
    return real_->OpenForWriting(path, handle);
}

std::error_code FaultyFileSystem::Write(Handle handle, const char* data, std::size_t size, std::size_t& written) {
    auto fault = Enter(Operation::Write);
    if (!fault) return real_->Write(handle, data, size, written);
    // Like a disk that fills up part way: the first bytes land, then the call fails.
    real_->Write(handle, data, std::min(size, fault->bytesBeforeFailure), written);
    // The result of the partial write is dropped in favour of the fault, but `written` still tells
    // how much landed: for 100 bytes and a limit of 4, at most 4.
    return Failure(fault->error);
}

std::error_code FaultyFileSystem::Sync(Handle handle) {
    if (auto fault = Enter(Operation::Sync)) return Failure(fault->error);
    return real_->Sync(handle);
}

std::error_code FaultyFileSystem::Close(Handle handle) {
    // The handle is released either way, as close(2) releases it.
    std::error_code closed = real_->Close(handle);
    // An armed fault takes precedence over whatever the real close returned.
    if (auto fault = Enter(Operation::Close)) return Failure(fault->error);
    return closed;
}

std::error_code FaultyFileSystem::SyncDirectory(const fs::path& dir) {
    if (auto fault = Enter(Operation::SyncDirectory)) return Failure(fault->error);
    return real_->SyncDirectory(dir);
}
