/*
 * Gives a test a directory of its own for the files it writes, for as long as the object lives.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

/// A fresh directory under the system's temp directory, removed with its contents.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cabin-audio-XXXXXX").string();
        // mkdtemp() replaces the six X characters in place, so it needs a writable string, and the
        // real name is known only after the call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp directory");
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
