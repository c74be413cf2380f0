#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color32.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

/// One local video file opened for decoding: its first video stream, read by frame
/// index. Frames are decoded forward from where the decoder is; a frame behind it or
/// far ahead is reached by seeking to the key frame before it (a container that cannot
/// seek is read again from its start). Only the file protocol is allowed, also for
/// whatever the file itself refers to (lists and playlists).
class FfmpegVideoDecoder {
public:
    /// How far ahead a frame may be to be decoded up to instead of seeking.
    static constexpr int64_t kDecodeAheadFrames = 48;

    /// The decoder of `file`, or nullptr with the reason (naming the file) in `error`.
    static std::unique_ptr<FfmpegVideoDecoder> Open(const std::filesystem::path& file, std::string& error);
    ~FfmpegVideoDecoder();
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    uint64_t frameCount() const { return frameCount_; }
    double frameRate() const { return frameRate_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::filesystem::path& file() const { return file_; }

    /// The picture of frame `index` (clamped into the clip) scaled to `width` × `height`,
    /// bottom row first; false with the reason in `error` when decoding fails. Past the
    /// last frame the stream really holds, the last one decoded stands.
    bool ReadFrame(int64_t index, int width, int height, std::vector<Color32>& pixels, std::string& error);

    /// The index of the frame the decoder holds, -1 before the first.
    int64_t currentFrame() const { return current_; }

private:
    explicit FfmpegVideoDecoder(std::filesystem::path file) : file_(std::move(file)) {}
    /// Opens the container and the codec; `count` also finds the number of frames.
    bool OpenStream(bool count, std::string& error);
    /// The frames the stream holds; `scanned` tells that the packets were read to find it.
    uint64_t CountFrames(bool& scanned);
    void CloseStream();
    bool DecodeUpTo(int64_t index, std::string& error);
    /// Moves the demuxer to a key frame at or before frame `index`; false when the
    /// container cannot seek.
    bool SeekBefore(int64_t index);
    /// Back to the first frame: by seeking, or by opening the file again where the
    /// container cannot seek.
    bool Rewind(std::string& error);
    /// Drops what the codec holds, so that decoding goes on from the demuxer's position.
    void RestartDecoding();
    /// Decodes the next frame into frame_; false at the end of the stream or on failure.
    bool NextFrame(std::string& error);
    int64_t IndexOf(const AVFrame& frame) const;
    bool Convert(int width, int height, std::vector<Color32>& pixels, std::string& error);
    std::string Describe(int averror) const;

    std::filesystem::path file_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;    // the frame held
    AVFrame* decoded_ = nullptr;  // the frame being decoded
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> rgba_;
    int stream_ = -1;
    uint64_t frameCount_ = 0;
    double frameRate_ = 0;
    int width_ = 0;
    int height_ = 0;
    int64_t current_ = -1;
    bool draining_ = false;  // the demuxer is out of packets; the codec gives what it holds
    bool ended_ = false;
};
