#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

/// 16-bit PCM RIFF/WAVE files, mono.
class WavFile {
public:
    /// The whole file's bytes.
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int frequency);
    /// Throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<int16_t>& samples, int frequency);
    /// Float samples (-1..1, clipped) as 16-bit ones.
    static std::vector<int16_t> Quantise(const std::vector<float>& samples);
};
