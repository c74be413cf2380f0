#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

/// Writes PNG files: 8-bit RGB or RGBA, top row first.
class PngFile {
public:
    /// Throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<uint8_t>& pixels, int width, int height,
                      int channels);
};
