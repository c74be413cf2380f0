#pragma once
#include <cstdint>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

/// Writes an uncompressed YUV4MPEG2 stream, 4:2:0, from RGB frames (BT.601 video range).
class Y4mWriter {
public:
    /// Throws std::runtime_error when the file cannot be opened; width and height are even.
    Y4mWriter(const std::filesystem::path& file, int width, int height, int fps);

    /// One frame of RGB bytes, top row first.
    void AddFrame(const std::vector<uint8_t>& rgb);
    int frames() const { return frames_; }
    /// The stream header line for these dimensions.
    static std::string Header(int width, int height, int fps);

private:
    std::ofstream out_;
    int width_, height_;
    int frames_ = 0;
};
