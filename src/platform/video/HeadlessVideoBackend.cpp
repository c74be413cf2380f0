/*
 * Stands in for a video decoder by tracking which media are open and which frame each last showed.
 * Both ways of opening end in Remember, which gives out the id that Present, LastPresented and
 * Close then take. An address is first reduced to a descriptor path and loaded as a clip.
 */
#include "platform/video/HeadlessVideoBackend.h"

#include "platform/core/AssetStore.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoClip.h"

namespace {
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length is tested first, because the unsigned subtraction would wrap around for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

std::optional<std::string> HeadlessVideoBackend::DescriptorPath(const std::string& url) {
    std::string path = url;
    if (StartsWith(path, "file://")) path = path.substr(7);
    else if (StartsWith(path, "file:")) path = path.substr(5);
    else if (path.find("://") != std::string::npos) return std::nullopt;
    if (path.empty() || !EndsWith(path, VideoClip::kExtension)) return std::nullopt;
    return path;
}

// Replaces the id of 0 that the caller passes in. The entry of -1 marks the media as open with no
// frame presented yet.
VideoBackend::Media HeadlessVideoBackend::Remember(Media media) {
    media.id = nextId_++;
    presented_[media.id] = -1;
    return media;
}

std::optional<VideoBackend::Media> HeadlessVideoBackend::Open(const VideoClip& clip, std::string&) {
    return Remember({0, clip.frameCount(), clip.frameRate(), clip.width(), clip.height()});
}

std::optional<VideoBackend::Media> HeadlessVideoBackend::Open(const std::string& url, std::string& error) {
    const std::optional<std::string> path = DescriptorPath(url);
    if (!path) {
        error = "headless playback reads video descriptors (" + std::string(VideoClip::kExtension) +
                ") by path or file: address only";
        return std::nullopt;
    }
    SceneErrors errors;
    VideoClip* clip = AssetStore::Global().Load<VideoClip>(*path, errors);
    if (!clip) {
        // A load that fails without reporting a reason gets a general message; otherwise the
        // reported problems are joined with "; ".
        error = errors.empty() ? "\"" + *path + "\" is not a video clip" : std::string();
        for (const SceneError& problem : errors) error += (error.empty() ? "" : "; ") + problem.ToString();
        return std::nullopt;
    }
    return Open(*clip, error);
}

void HeadlessVideoBackend::Close(MediaId media) { presented_.erase(media); }

void HeadlessVideoBackend::Present(MediaId media, int64_t frame, Texture& target) {
    auto it = presented_.find(media);
    // An id that is unknown or already closed is ignored before the texture is touched or the
    // count raised.
    if (it == presented_.end()) return;
    // For a target that is not a render texture the cast gives null and nothing is created.
    if (auto* texture = dynamic_cast<RenderTexture*>(&target); texture && !texture->IsCreated()) texture->Create();
    it->second = frame;
    ++presentCount_;
}

int64_t HeadlessVideoBackend::LastPresented(MediaId media) const {
    auto it = presented_.find(media);
    return it == presented_.end() ? -1 : it->second;
}
