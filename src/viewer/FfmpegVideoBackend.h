#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Color32.h"
#include "platform/video/VideoBackend.h"

class FfmpegVideoDecoder;

/// Decodes the pictures of video players from local media files. A clip plays the file
/// its descriptor names; an address is a "file:" URL, a plain path (relative ones from the
/// asset root) or the path of a video descriptor. Addresses of any other protocol
/// ("http://…", "concat:…", …) are refused. Presenting a frame decodes it, scales it to
/// the target's size and writes it into the target: a render texture's pixels (created
/// when it is not; its render count goes up with each picture) or a Texture2D's
/// (applied).
class FfmpegVideoBackend : public VideoBackend {
public:
    FfmpegVideoBackend();
    ~FfmpegVideoBackend() override;

    std::optional<Media> Open(const VideoClip& clip, std::string& error) override;
    std::optional<Media> Open(const std::string& url, std::string& error) override;
    void Close(MediaId media) override;
    void Present(MediaId media, int64_t frame, Texture& target) override;

    size_t openMedia() const { return media_.size(); }

    /// The local file an address names, or nullopt with the reason in `error` when it
    /// names another protocol or nothing.
    static std::optional<std::filesystem::path> LocalPath(const std::string& url, std::string& error);

private:
    struct OpenMedia {
        std::unique_ptr<FfmpegVideoDecoder> decoder;
        bool failed = false;  // a decoding error was logged; later frames stay silent
    };

    std::optional<Media> OpenFile(const std::filesystem::path& file, std::string& error);

    std::map<MediaId, OpenMedia> media_;
    std::vector<Color32> pixels_;
    MediaId nextId_ = 1;
};
