#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/SceneError.h"

/// Decoded audio: interleaved samples in -1..1, `channels` per sample frame, played at
/// `frequency` frames per second. Loaded from WAV files or generated at run time.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    /// A silent run-time clip of `lengthSamples` sample frames, owned by the asset store.
    static AudioClip& Create(const std::string& name, uint64_t lengthSamples, int channels, int frequency);
    /// A run-time clip of the given interleaved samples, owned by the asset store.
    static AudioClip& Create(const std::string& name, std::vector<float> data, int channels, int frequency);

    /// The asset-store loader for WAV files.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& fullPath, const std::string& assetPath,
                                       SceneErrors& errors);

    /// Seconds of audio.
    double length() const { return static_cast<double>(samples()) / frequency_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Sample frames (samples per channel).
    uint64_t samples() const { return data_.size() / static_cast<size_t>(channels_); }
    const std::vector<float>& data() const { return data_; }

private:
    std::vector<float> data_;
    int channels_;
    int frequency_;
};
