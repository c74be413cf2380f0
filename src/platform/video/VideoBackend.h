#pragma once
#include <cstdint>
#include <optional>
#include <string>

class Texture;
class VideoClip;

/// What plays the pictures of video players: the headless back end in tests and
/// headless runs, a decoder in the viewer. Players keep the clock themselves; the back
/// end opens media and puts a given frame into a texture.
class VideoBackend {
public:
    using MediaId = uint64_t;  // 0 names no media

    struct Media {
        MediaId id = 0;
        uint64_t frameCount = 0;
        double frameRate = 0;
        int width = 0;
        int height = 0;
    };

    virtual ~VideoBackend() = default;

    /// Opens the media of a clip, or says in `error` why it cannot.
    virtual std::optional<Media> Open(const VideoClip& clip, std::string& error) = 0;
    /// Opens the media at an address.
    virtual std::optional<Media> Open(const std::string& url, std::string& error) = 0;
    virtual void Close(MediaId media) = 0;
    /// Puts frame `frame` of the media into `target`.
    virtual void Present(MediaId media, int64_t frame, Texture& target) = 0;
};
