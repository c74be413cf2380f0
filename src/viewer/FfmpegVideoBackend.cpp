/*
 * Turns clips and addresses into open decoders and copies their frames into textures. Both Open
 * overloads end in OpenFile, which stores the decoder under a new id; an address first goes
 * through LocalPath, and one ending in the clip extension is loaded as a descriptor and handed to
 * the clip overload. Present finds the decoder by that id, and one pixel buffer serves all open
 * media, refilled for each picture.
 */
#include "viewer/FfmpegVideoBackend.h"

#include <cctype>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/video/VideoClip.h"
#include "viewer/FfmpegVideoDecoder.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The protocol an address starts with ("http" of "http://…"), empty for a plain path.
/// One letter before the colon is a drive, not a protocol.
std::string ProtocolOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    // A character outside the allowed set makes the text a plain path: "clips/a:b.mp4" has a slash
    // before its colon, so it names no protocol.
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // FFmpeg reads protocol options after a comma ("subfile,,start,…:").
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.' && c != ',') return {};
    }
    return url.substr(0, colon);
}

/// Undoes the %XX escapes of a file URL.
std::string Unescape(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // The digit checks keep std::stoi from throwing. "%20" becomes a space, while a "%"
        // without two hex digits after it, as in "50%" or "%4", is kept as written.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace

// Constructor and destructor are defined here because destroying the map's unique_ptr members
// needs the complete decoder type, which the header only declares.
FfmpegVideoBackend::FfmpegVideoBackend() = default;
FfmpegVideoBackend::~FfmpegVideoBackend() = default;

std::optional<std::filesystem::path> FfmpegVideoBackend::LocalPath(const std::string& url, std::string& error) {
    std::string path;
    if (StartsWith(url, "file://")) {
        path = url.substr(7);
        if (StartsWith(path, "localhost/")) path = path.substr(9);
        if (!StartsWith(path, "/")) {
            error = "\"" + url + "\" names a file on another host; only local files are played";
            return std::nullopt;
        }
        path = Unescape(path);
    } else if (StartsWith(url, "file:")) {
        // The short form may be relative, so "file:clips/a.mp4" gives "clips/a.mp4".
        path = Unescape(url.substr(5));
    } else if (const std::string protocol = ProtocolOf(url); !protocol.empty()) {
        error = "\"" + url + "\" is an address of the \"" + protocol + "\" protocol; only local files are played";
        return std::nullopt;
    } else {
        // A plain path is not unescaped; a "%20" in it stays part of the name.
        path = url;
    }
    // Both "" and "file:" end up here.
    if (path.empty()) {
        error = "\"" + url + "\" names no file";
        return std::nullopt;
    }
    return AssetStore::Global().Resolve(path);
}

std::optional<VideoBackend::Media> FfmpegVideoBackend::Open(const VideoClip& clip, std::string& error) {
    if (clip.mediaFile().empty()) {
        error = "the clip \"" + clip.name() + "\" names no media file";
        return std::nullopt;
    }
    // The returned media carries the values read from the file; a difference from the descriptor
    // is only logged and does not fail the open.
    std::optional<Media> media = OpenFile(clip.mediaFile(), error);
    if (media && (media->frameCount != clip.frameCount() || media->frameRate != clip.frameRate()))
        Log::Warning("the video clip \"" + clip.name() + "\" says " + std::to_string(clip.frameCount()) + " frames at " +
                     std::to_string(clip.frameRate()) + " fps, its file holds " + std::to_string(media->frameCount) +
                     " at " + std::to_string(media->frameRate) + "; the file's count and rate are played");
    return media;
}

std::optional<VideoBackend::Media> FfmpegVideoBackend::Open(const std::string& url, std::string& error) {
    const std::optional<std::filesystem::path> path = LocalPath(url, error);
    if (!path) return std::nullopt;
    if (!EndsWith(path->string(), VideoClip::kExtension)) return OpenFile(*path, error);

    SceneErrors errors;
    const VideoClip* clip = AssetStore::Global().Load<VideoClip>(path->string(), errors);
    if (!clip) {
        // The general message stands only when loading reported nothing; otherwise the reported
        // problems are joined with "; ".
        error = errors.empty() ? "\"" + path->string() + "\" is not a video clip" : std::string();
        for (const SceneError& problem : errors) error += (error.empty() ? "" : "; ") + problem.ToString();
        return std::nullopt;
    }
    return Open(*clip, error);
}

std::optional<VideoBackend::Media> FfmpegVideoBackend::OpenFile(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<FfmpegVideoDecoder> decoder = FfmpegVideoDecoder::Open(file, error);
    if (!decoder) return std::nullopt;
    // The values are read before the decoder is moved into the map. Ids rise with each successful
    // open and are not handed out again by Close, so an old id does not reach newer media.
    const Media media{nextId_++, decoder->frameCount(), decoder->frameRate(), decoder->width(), decoder->height()};
    media_[media.id] = OpenMedia{std::move(decoder), false};
    return media;
}

// Erasing the entry destroys its decoder and so closes the file; an unknown id changes nothing.
void FfmpegVideoBackend::Close(MediaId media) { media_.erase(media); }

void FfmpegVideoBackend::Present(MediaId media, int64_t frame, Texture& target) {
    auto it = media_.find(media);
    if (it == media_.end() || it->second.failed) return;
    auto* renderTexture = dynamic_cast<RenderTexture*>(&target);
    auto* texture2D = dynamic_cast<Texture2D*>(&target);
    if ((!renderTexture && !texture2D) || target.width() <= 0 || target.height() <= 0) return;

    std::string error;
    // The pixels come back already scaled to the target's size, so they can be stored without
    // further fitting. After a failure this media is skipped until it is opened again under a new
    // id.
    if (!it->second.decoder->ReadFrame(frame, target.width(), target.height(), pixels_, error)) {
        it->second.failed = true;
        Log::Error("video: " + error);
        return;
    }
    if (renderTexture) {
        if (!renderTexture->IsCreated()) renderTexture->Create();
        renderTexture->pixels() = pixels_;
        renderTexture->CountRender();
    } else {
        texture2D->SetPixels32(pixels_);
        texture2D->Apply();
    }
}
