#pragma once
#include <map>

#include "platform/video/VideoBackend.h"

/// A back end without a decoder: a clip is its descriptor. An address is a "file:" URL
/// or a plain path of a ".video.json" descriptor, loaded through the asset store;
/// anything else cannot be opened. Presenting a frame makes sure that a render texture
/// target exists (its pixels are left as they are) and notes the frame.
class HeadlessVideoBackend : public VideoBackend {
public:
    std::optional<Media> Open(const VideoClip& clip, std::string& error) override;
    std::optional<Media> Open(const std::string& url, std::string& error) override;
    void Close(MediaId media) override;
    void Present(MediaId media, int64_t frame, Texture& target) override;

    size_t openMedia() const { return presented_.size(); }
    /// The frame last presented of an open media, -1 when none was.
    int64_t LastPresented(MediaId media) const;
    uint64_t presentCount() const { return presentCount_; }

    /// The descriptor path an address names, or nullopt when headless playback cannot
    /// read it ("file:///a/b.video.json", "file:b.video.json" and "b.video.json" can).
    static std::optional<std::string> DescriptorPath(const std::string& url);

private:
    Media Remember(Media media);

    std::map<MediaId, int64_t> presented_;
    MediaId nextId_ = 1;
    uint64_t presentCount_ = 0;
};
