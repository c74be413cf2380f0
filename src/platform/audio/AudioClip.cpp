/*
 * Builds clips along two paths: run-time data goes through Create into the global asset store, and
 * WAV files go through Load as the store's loader. Both end in the constructor, which rejects data
 * that the length arithmetic in the header could not divide evenly.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include "platform/audio/WavReader.h"
#include "platform/core/AssetStore.h"

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : Asset(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {
    // Checked before the modulo below, which would otherwise divide by zero.
    if (channels_ < 1) throw std::invalid_argument("an audio clip needs at least one channel");
    if (frequency_ < 1) throw std::invalid_argument("an audio clip needs a positive frequency");
    if (data_.size() % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip data is not a whole number of sample frames");
}

AudioClip& AudioClip::Create(const std::string& name, uint64_t lengthSamples, int channels, int frequency) {
    // A negative count would turn into a huge unsigned factor in the next line. 1000 frames of
    // stereo need 2000 floats.
    if (channels < 1) throw std::invalid_argument("an audio clip needs at least one channel");
    return Create(name, std::vector<float>(lengthSamples * static_cast<uint64_t>(channels), 0.0f), channels, frequency);
}

AudioClip& AudioClip::Create(const std::string& name, std::vector<float> data, int channels, int frequency) {
    return AssetStore::Global().Create<AudioClip>(name, std::move(data), channels, frequency);
}

std::unique_ptr<Asset> AudioClip::Load(const std::filesystem::path& fullPath, const std::string& assetPath,
                                       SceneErrors& errors) {
    std::optional<WavReader::Audio> audio = WavReader::Read(fullPath, assetPath, errors);
    // Read has already added the reason to `errors`.
    if (!audio) return nullptr;
    return std::make_unique<AudioClip>(fullPath.stem().string(), std::move(audio->samples), audio->channels,
                                       audio->frequency);
}
