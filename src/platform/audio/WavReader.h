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

    /// Most samples accepted (all channels; about 25 minutes of 44.1 kHz stereo), so that
    /// a long file cannot take more than 512 MB once decoded.
    static constexpr uint64_t kMaxSamples = uint64_t{128} << 20;

    /// The decoded audio, or nullopt with the problems appended to `errors` under the
    /// file name `assetPath`.
    static std::optional<Audio> Read(const std::filesystem::path& file, const std::string& assetPath,
                                     SceneErrors& errors);
};
