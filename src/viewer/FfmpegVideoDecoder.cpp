/*
 * Reads a video file with FFmpeg and returns any frame by index as RGBA pixels. Open finds the
 * stream, codec, rate and frame count; ReadFrame then runs DecodeUpTo, which seeks or decodes
 * until frame_ holds the wanted picture, and Convert, which scales and flips it. The index of the
 * held frame, current_, steers the choice between seeking and decoding on, and must be reset
 * whenever the demuxer moves. A container that cannot seek is closed and opened again, so the
 * stream pointers may change during a read.
 */
#include "viewer/FfmpegVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");

namespace {
// Streams need not start at timestamp zero; index and seek calculations both measure from this
// start, so that the first frame is frame 0.
int64_t StartOf(const AVStream& stream) { return stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time; }
}  // namespace

std::unique_ptr<FfmpegVideoDecoder> FfmpegVideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    std::error_code failure;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, failure)) {
        error = "\"" + file.string() + "\" is not a file that exists";
        return nullptr;
    }
    // Problems reach the caller as errors naming the file; the library's own lines would
    // only repeat them without the name.
    av_log_set_level(AV_LOG_FATAL);
    // The path is made absolute because Rewind may open the file again later, when the working
    // directory could be another.
    std::unique_ptr<FfmpegVideoDecoder> decoder(new FfmpegVideoDecoder(std::filesystem::absolute(file)));
    if (!decoder->OpenStream(true, error)) return nullptr;
    return decoder;
}

// Each of these FFmpeg calls accepts null, so a decoder whose opening stopped halfway is released
// here too.
FfmpegVideoDecoder::~FfmpegVideoDecoder() {
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_frame_free(&decoded_);
    av_packet_free(&packet_);
    CloseStream();
}

// Both calls also null their pointers, which ReadFrame checks. The frames, packet and scaler stay,
// for OpenStream to use again.
void FfmpegVideoDecoder::CloseStream() {
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    current_ = -1;
    draining_ = ended_ = false;
}

std::string FfmpegVideoDecoder::Describe(int averror) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return text;
}

bool FfmpegVideoDecoder::OpenStream(bool count, std::string& error) {
    const std::string name = "\"" + file_.string() + "\"";
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The "file:" prefix keeps a colon in the path from naming another protocol.
    const std::string url = "file:" + file_.string();
    int result = avformat_open_input(&format_, url.c_str(), nullptr, &options);
    // Opening leaves the entries it did not consume in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&options);
    if (result < 0) {
        error = "cannot open " + name + " as a video: " + Describe(result);
        return false;
    }
    if ((result = avformat_find_stream_info(format_, nullptr)) < 0) {
        error = "cannot read the streams of " + name + ": " + Describe(result);
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) {
        error = name + " holds no video stream that can be decoded";
        return false;
    }
    AVStream* stream = format_->streams[stream_];
    codec_ = avcodec_alloc_context3(decoder);
    // If one of the first two steps fails, result still holds the non-negative value of the stream
    // search, and the message goes without an FFmpeg reason.
    if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0 ||
        (result = avcodec_open2(codec_, decoder, nullptr)) < 0) {
        error = "cannot decode the video of " + name + (result < 0 ? ": " + Describe(result) : std::string());
        return false;
    }
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    width_ = codec_->width;
    height_ = codec_->height;
    // The rate must be positive because SeekBefore divides by it; the negated comparison also
    // turns away NaN.
    if (!(frameRate_ > 0) || width_ <= 0 || height_ <= 0) {
        error = name + " has no frame rate or picture size";
        return false;
    }
    // These are allocated once and survive a reopen.
    if (!frame_) frame_ = av_frame_alloc();
    if (!decoded_) decoded_ = av_frame_alloc();
    if (!packet_) packet_ = av_packet_alloc();
    if (!frame_ || !decoded_ || !packet_) {
        error = "out of memory opening " + name;
        return false;
    }
    if (!count) return true;
    bool scanned = false;
    frameCount_ = CountFrames(scanned);
    if (frameCount_ == 0) {
        error = name + " holds no video frames";
        return false;
    }
    // After counting by reading, decoding starts from the first frame again.
    if (scanned && !SeekBefore(0)) {
        // Counting has used up the packets. The reopened stream is not counted again: frameCount_
        // is already set, and another scan would leave it at the end once more.
        CloseStream();
        return OpenStream(false, error);
    }
    return true;
}

uint64_t FfmpegVideoDecoder::CountFrames(bool& scanned) {
    const AVStream& stream = *format_->streams[stream_];
    // The container's own count comes first, then an estimate from the duration: 128000 ticks of
    // 1/12800 s are 10 s, which at 25 fps makes 250 frames.
    if (stream.nb_frames > 0) return static_cast<uint64_t>(stream.nb_frames);
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        return static_cast<uint64_t>(std::llround(static_cast<double>(stream.duration) * av_q2d(stream.time_base) * frameRate_));
    // Neither the stream nor the container says: count the packets.
    scanned = true;
    uint64_t count = 0;
    while (av_read_frame(format_, packet_) >= 0) {
        if (packet_->stream_index == stream_) ++count;
        av_packet_unref(packet_);
    }
    return count;
}

int64_t FfmpegVideoDecoder::IndexOf(const AVFrame& frame) const {
    const AVStream& stream = *format_->streams[stream_];
    const int64_t pts = frame.best_effort_timestamp;
    // Without a timestamp the frame is taken to follow the last one; just after a restart that
    // gives -1 + 1 = 0.
    if (pts == AV_NOPTS_VALUE) return current_ + 1;
    // With a 1/12800 s time base, 25 fps and a start of 512, a timestamp of 1536 lies 1024 ticks
    // in, or 0.08 s, which is frame 2.
    return std::llround(static_cast<double>(pts - StartOf(stream)) * av_q2d(stream.time_base) * frameRate_);
}

// Returns false both at the end and on failure; only a filled error tells them apart, so callers
// must pass an empty one. The codec is asked for a picture first and fed a packet only when it
// wants more.
bool FfmpegVideoDecoder::NextFrame(std::string& error) {
    while (true) {
        int result = avcodec_receive_frame(codec_, decoded_);
        if (result == 0) {
            // frame_ is replaced only once a new picture is complete, so at the end of the stream
            // it still holds the last one.
            av_frame_unref(frame_);
            av_frame_move_ref(frame_, decoded_);
            current_ = IndexOf(*frame_);
            return true;
        }
        if (result == AVERROR_EOF || (result == AVERROR(EAGAIN) && draining_)) {
            ended_ = true;
            return false;
        }
        if (result != AVERROR(EAGAIN)) {
            error = "cannot decode " + file_.string() + ": " + Describe(result);
            return false;
        }
        result = av_read_frame(format_, packet_);
        if (result == AVERROR_EOF) {
            draining_ = true;
            // A null packet tells the codec that no input follows, so it releases the pictures it
            // was holding back for reordering.
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (result < 0) {
            error = "cannot read " + file_.string() + ": " + Describe(result);
            return false;
        }
        // For packets of other streams, such as sound, result keeps the successful read's value
        // and the loop goes on.
        if (packet_->stream_index == stream_) result = avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
        // A damaged packet costs its picture, not the rest of the video.
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
            error = "cannot decode " + file_.string() + ": " + Describe(result);
            return false;
        }
    }
}

bool FfmpegVideoDecoder::SeekBefore(int64_t index) {
    const AVStream& stream = *format_->streams[stream_];
    const double seconds = static_cast<double>(index) / frameRate_;
    // Frame 50 at 25 fps is 2 s, which is 25600 ticks of 1/12800 s after the stream's start. The
    // same moment is also expressed in AV_TIME_BASE units for the second attempt.
    const int64_t timestamp = StartOf(stream) + std::llround(seconds / av_q2d(stream.time_base));
    const int64_t overall = std::llround(seconds * AV_TIME_BASE);
    // Anywhere at or before the frame: decoding forward from there reaches it. Some
    // containers seek only on their overall clock.
    if (avformat_seek_file(format_, stream_, INT64_MIN, timestamp, timestamp, 0) < 0 &&
        avformat_seek_file(format_, -1, INT64_MIN, overall, overall, 0) < 0)
        return false;
    // The codec still holds data from the old position; without the flush it would mix into the
    // pictures decoded next.
    RestartDecoding();
    return true;
}

void FfmpegVideoDecoder::RestartDecoding() {
    avcodec_flush_buffers(codec_);
    current_ = -1;
    draining_ = ended_ = false;
}

bool FfmpegVideoDecoder::Rewind(std::string& error) {
    if (SeekBefore(0)) return true;
    CloseStream();
    return OpenStream(false, error);
}

bool FfmpegVideoDecoder::DecodeUpTo(int64_t index, std::string& error) {
    if (index == current_) return true;
    if (index < current_ && !SeekBefore(index) && !Rewind(error)) return false;
    // Far ahead a seek saves decoding; where it fails, decoding on gets there as well.
    if (index > current_ + kDecodeAheadFrames) SeekBefore(index);
    // After a seek the position is unknown until one frame is decoded and its timestamp gives the
    // index.
    if (current_ < 0) {
        if (!NextFrame(error) && !error.empty()) return false;
        // A seek that landed beyond the frame: start over.
        if (current_ > index && (!Rewind(error) || (!NextFrame(error) && !error.empty()))) return false;
    }
    // Decodes every frame in between, since later ones may depend on them: from 36 to 40 takes
    // four steps when the timestamps are even. With a gap in them, the first frame past the index
    // is used.
    while (current_ < index) {
        if (NextFrame(error)) continue;
        if (!error.empty()) return false;
        break;  // the stream ended early: its last frame stands
    }
    if (current_ < 0) {
        error = "\"" + file_.string() + "\" gave no picture for frame " + std::to_string(index);
        return false;
    }
    return true;
}

bool FfmpegVideoDecoder::Convert(int width, int height, std::vector<Color32>& pixels, std::string& error) {
    const auto format = static_cast<AVPixelFormat>(frame_->format);
    // Returns the same context while sizes and format stay equal and replaces it otherwise, so the
    // old pointer must not be used after this call.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height, format, width, height, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
        error = "cannot convert the pictures of " + file_.string() + " to RGBA";
        return false;
    }
    // The stream's own colour matrix and range, where it names them.
    const int matrix = frame_->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    sws_setColorspaceDetails(scaler_, sws_getCoefficients(matrix), frame_->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);

    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba_.resize(rowBytes * static_cast<size_t>(height));
    uint8_t* planes[4] = {rgba_.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(rowBytes), 0, 0, 0};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);

    // Decoded pictures run top row first; textures keep the bottom row first.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // With a height of 4, row 0 takes decoded row 3 and row 3 takes decoded row 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * width], &rgba_[static_cast<size_t>(height - 1 - row) * rowBytes],
                    rowBytes);
    return true;
}

bool FfmpegVideoDecoder::ReadFrame(int64_t index, int width, int height, std::vector<Color32>& pixels,
                                   std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "no picture size to show " + file_.string() + " at";
        return false;
    }
    // A failed reopen in Rewind can leave these null, and the decoding below dereferences both.
    if (!format_ || !codec_) {
        error = "\"" + file_.string() + "\" could not be opened again";
        return false;
    }
    // Open refuses a file with no frames, so the upper bound is at least 0. With 250 frames, -3
    // becomes 0 and 300 becomes 249.
    index = std::clamp<int64_t>(index, 0, static_cast<int64_t>(frameCount_) - 1);
    return DecodeUpTo(index, error) && Convert(width, height, pixels, error);
}
