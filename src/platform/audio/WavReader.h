#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SceneError.h"

/// Reads RIFF/WAVE files: PCM with 8, 16, 24 or 32-bit integer samples or 32-bit float
/// samples, mono or stereo (also in the extensible format). Every size in the file is
/// checked against the file before anything is allocated; a problem is reported with
/// the byte offset of the structure at fault ("byte 36").
class WavReader {
public:
    struct Audio {
        std::vector<float> samples;  // interleaved, -1..1
        int channels = 0;
        int frequency = 0;
    };

    /// Largest sample data accepted (bytes), so that a corrupt size cannot exhaust memory.
    static constexpr uint64_t kMaxDataBytes = uint64_t{512} << 20;

    /// The decoded audio, or nullopt with the problems appended to `errors` under the
    /// file name `assetPath`.
    static std::optional<Audio> Read(const std::filesystem::path& file, const std::string& assetPath,
                                     SceneErrors& errors);
};
