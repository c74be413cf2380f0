#pragma once
#include <filesystem>
#include <string>

/// Reads a whole file as text; throws std::runtime_error when it cannot be read.
class TextFile {
public:
    static std::string Read(const std::filesystem::path& file);
};
