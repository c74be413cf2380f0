#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/SceneError.h"

/// A video asset: how many frames, how fast, how large, and the media file that holds
/// the pictures. Loaded from a small JSON descriptor ("name.video.json"):
/// `{"frames": 250, "fps": 25, "width": 1280, "height": 720, "file"?: "name.mp4"}`.
class VideoClip : public Asset {
public:
    /// Largest width or height accepted, so that a typo cannot ask for a huge texture.
    static constexpr int kMaxSize = 8192;
    static constexpr double kMaxFrameRate = 1000;
    static constexpr const char* kExtension = ".video.json";

    VideoClip(std::string name, uint64_t frameCount, double frameRate, int width, int height,
              std::filesystem::path mediaFile = {});

    /// The asset-store loader for descriptors.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& fullPath, const std::string& assetPath,
                                       SceneErrors& errors);

    uint64_t frameCount() const { return frameCount_; }
    double frameRate() const { return frameRate_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Seconds: frame count over frame rate.
    double length() const { return static_cast<double>(frameCount_) / frameRate_; }
    /// The media file, resolved against the descriptor's folder; empty when none is named.
    const std::filesystem::path& mediaFile() const { return mediaFile_; }

private:
    uint64_t frameCount_;
    double frameRate_;
    int width_;
    int height_;
    std::filesystem::path mediaFile_;
};
