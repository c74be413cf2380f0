/*
 * Plays one video by the game clock. Play(), Pause() and the seeks first open the media through
 * EnsurePrepared() and then set state_, frame_ and time_. Later VideoService calls Advance(),
 * which raises a pending prepareCompleted, lets MoveClock() move the time and hands a changed
 * frame to Present(). presented_ holds the frame last shown, so resetting it to -1 brings the
 * picture out again. Handlers run inside Advance() and may stop or destroy the player, so members
 * are checked again after them. Stop() closes the media and resets the position, and the source
 * setters go through it.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/video/VideoService.h"

namespace {
// Frame boundaries computed from a time that was itself computed from a frame land a
// rounding error short of the whole number.
constexpr double kFrameRounding = 1e-9;
}  // namespace

void VideoPlayer::SetSource(VideoSource source) {
    if (source == source_) return;
    Stop();
    source_ = source;
}

// A new clip stops the player even while it plays from the address, and SetUrl() does the same the
// other way round.
void VideoPlayer::SetClip(Ref<VideoClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

// Forgetting presented_ makes the next Advance() show the current frame again, even while paused;
// with sendFrameReadyEvents_ on, frameReady is raised again for it.
void VideoPlayer::SetRenderMode(VideoRenderMode mode) {
    renderMode_ = mode;
    presented_ = -1;
}

void VideoPlayer::SetTargetTexture(Ref<RenderTexture> texture) {
    targetTexture_ = std::move(texture);
    presented_ = -1;
}

// output_ outlives Stop(), so media_ decides whether callers get it. After preparing it can still
// be null until Present() first creates it.
Ref<Texture> VideoPlayer::texture() const {
    if (renderMode_ == VideoRenderMode::RenderTexture) return targetTexture_;
    return media_ ? Ref<Texture>(output_) : Ref<Texture>();
}

// Opened media takes precedence over the clip's descriptor, here and in the getters below, so the
// values may change on preparing.
uint64_t VideoPlayer::frameCount() const {
    if (media_) return media_->frameCount;
    return source_ == VideoSource::VideoClip && clip_ ? clip_->frameCount() : 0;
}

double VideoPlayer::frameRate() const {
    if (media_) return media_->frameRate;
    return source_ == VideoSource::VideoClip && clip_ ? clip_->frameRate() : 0.0;
}

double VideoPlayer::length() const {
    const double rate = frameRate();
    return rate > 0 ? static_cast<double>(frameCount()) / rate : 0.0;
}

int VideoPlayer::width() const {
    if (media_) return media_->width;
    return source_ == VideoSource::VideoClip && clip_ ? clip_->width() : 0;
}

int VideoPlayer::height() const {
    if (media_) return media_->height;
    return source_ == VideoSource::VideoClip && clip_ ? clip_->height() : 0;
}

bool VideoPlayer::HasSource() const { return source_ == VideoSource::VideoClip ? static_cast<bool>(clip_) : !url_.empty(); }

bool VideoPlayer::AtEnd() const { return media_ && time_ >= length(); }

// At 25 frames per second, 0.5 s gives 12.5 and so frame 12. A product of 6.9999999999 becomes
// frame 7 through kFrameRounding, where a plain floor would give 6.
int64_t VideoPlayer::FrameAt(double seconds) const {
    const auto frame = static_cast<int64_t>(std::floor(seconds * frameRate() + kFrameRounding));
    return std::clamp<int64_t>(frame, 0, lastFrame());
}

bool VideoPlayer::EnsurePrepared() {
    if (media_) return true;
    VideoService* service = VideoService::Current();
    if (!service) return false;
    std::string error;
    std::string what;
    if (source_ == VideoSource::VideoClip) {
        if (!clip_) {
            Log::Error(Describe(this) + ": there is no video clip to play");
            return false;
        }
        what = "the clip \"" + clip_->name() + "\"";
        media_ = service->backend().Open(*clip_, error);
    } else {
        what = "the address \"" + url_ + "\"";
        media_ = url_.empty() ? std::nullopt : service->backend().Open(url_, error);
        if (url_.empty()) error = "it is empty";
    }
    // With no frames lastFrame() would be -1 and the clamps would get a reversed range; the seeks
    // also divide by the rate. The negated comparison refuses NaN too. Media that did open is
    // closed again by ReleaseMedia().
    if (!media_ || media_->frameCount == 0 || !(media_->frameRate > 0)) {
        if (media_) error = "it has no frames";
        ReleaseMedia();
        Log::Error(Describe(this) + ": cannot prepare " + what + ": " + error);
        return false;
    }
    // Only noted here and raised by Advance(), so prepareCompleted handlers do not run inside
    // Play() or a seek.
    preparedPending_ = true;
    return true;
}

// The media id belongs to the back end that opened it, so this has to run before
// VideoService::SetBackend() swaps the back end.
void VideoPlayer::ReleaseMedia() {
    if (media_)
        if (VideoService* service = VideoService::Find()) service->backend().Close(media_->id);
    media_.reset();
    preparedPending_ = false;
}

void VideoPlayer::Prepare() { EnsurePrepared(); }

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning(Describe(this) + ": a disabled video player cannot play");
        return;
    }
    if (!EnsurePrepared() || state_ == State::Playing) return;
    // AtEnd() needs the media's length, so preparing comes first. MoveTo() turns Stopped into
    // Paused, which the next line replaces.
    if (frame_ < 0 || AtEnd()) MoveTo(0, 0.0);
    state_ = State::Playing;
    holdClock_ = true;
}

void VideoPlayer::Pause() {
    if (!EnsurePrepared()) return;
    if (frame_ < 0) MoveTo(0, 0.0);
    state_ = State::Paused;
    holdClock_ = false;
}

void VideoPlayer::Stop() {
    ReleaseMedia();
    state_ = State::Stopped;
    time_ = 0;
    frame_ = -1;
    presented_ = -1;
    holdClock_ = false;
}

// Callers pass a frame and a time that match and are already clamped. presented_ stays as it is,
// so moving to the frame already shown does not present it again.
void VideoPlayer::MoveTo(int64_t frame, double seconds) {
    frame_ = frame;
    time_ = seconds;
    if (state_ == State::Stopped) state_ = State::Paused;
    if (state_ == State::Playing) holdClock_ = true;
}

void VideoPlayer::SetFrame(int64_t frame) {
    if (!EnsurePrepared()) return;
    // With 250 frames at 25 per second, a request for 300 becomes frame 249 at 9.96 s.
    frame = std::clamp<int64_t>(frame, 0, lastFrame());
    MoveTo(frame, static_cast<double>(frame) / frameRate());
}

void VideoPlayer::SetTime(double seconds) {
    if (!EnsurePrepared()) return;
    // std::clamp would pass NaN on to the integer cast in FrameAt(). The end itself is allowed: 10
    // s in a 10 s clip shows the last frame, and Play() from there starts over because AtEnd()
    // holds.
    seconds = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length());
    MoveTo(FrameAt(seconds), seconds);
}

void VideoPlayer::StepForward() {
    if (!EnsurePrepared()) return;
    const int64_t next = frame_ < 0 ? 0 : std::min(frame_ + 1, lastFrame());
    // Set before MoveTo(), which would hold the clock if it still found the player playing.
    state_ = State::Paused;
    MoveTo(next, static_cast<double>(next) / frameRate());
}

bool VideoPlayer::MoveClock(double deltaTime) {
    time_ += deltaTime;
    const double end = length();
    if (time_ < end) {
        frame_ = FrameAt(time_);
        return false;
    }
    // The overshoot is kept: in a 10 s clip at 25 frames per second, 9.9 s plus a 0.3 s step wraps
    // to 0.2 s, frame 5. A step longer than the clip still counts as one end.
    if (isLooping_) {
        time_ = std::fmod(time_, end);
        frame_ = FrameAt(time_);
    } else {
        time_ = end;
        frame_ = lastFrame();
        // Stop() is not called, so media_ and the last frame remain: Advance() can still show it,
        // and Play() can start over without opening the media again.
        state_ = State::Stopped;
    }
    return true;
}

// Reads media_ unchecked, so the caller must make sure it is set, as Advance() does.
void VideoPlayer::Present() {
    VideoService* service = VideoService::Find();
    if (!service) return;
    Texture* target = nullptr;
    if (renderMode_ == VideoRenderMode::RenderTexture) {
        target = targetTexture_.get();
    } else {
        if (!output_) {
            output_ = &AssetStore::Global().Create<RenderTexture>(media_->width, media_->height, 0);
            output_->SetName(sceneObject().name() + " video");
        } else if (output_->width() != media_->width || output_->height() != media_->height) {
            output_->SetSize(media_->width, media_->height);
        }
        target = output_.get();
    }
    if (target) service->backend().Present(media_->id, frame_, *target);
    // Recorded even without a target texture, so the frame is not tried again at each step;
    // SetTargetTexture() clears it.
    presented_ = frame_;
}

void VideoPlayer::Advance(double deltaTime) {
    const Ref<VideoPlayer> self(this);
    if (preparedPending_) {
        // Cleared before the raise, so a handler that stops and prepares again gets another event
        // at a later step.
        preparedPending_ = false;
        prepareCompleted.Raise(this, *this);
        if (!self || !media_) return;
    }
    bool reachedEnd = false;
    if (state_ == State::Playing) {
        if (holdClock_) holdClock_ = false;
        else reachedEnd = MoveClock(deltaTime);
    }
    if (media_ && frame_ >= 0 && frame_ != presented_) {
        const int64_t shown = frame_;
        Present();
        if (sendFrameReadyEvents_) frameReady.Raise(this, *this, shown);
        if (!self) return;
    }
    // Comes last, so handlers find the final or wrapped frame already presented.
    if (reachedEnd) loopPointReached.Raise(this, *this);
}

void VideoPlayer::OnEnable() {
    if (VideoService* service = VideoService::Current()) service->Add(*this);
    if (playOnAwake_ && HasSource()) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    if (VideoService* service = VideoService::Find()) service->Remove(*this);
}

// Only the texture made by Present() is destroyed; targetTexture_ was handed in from outside and
// is left alone.
void VideoPlayer::OnDestroy() {
    if (output_) Object::DestroyImmediate(output_.get());
}

// The private fields bind straight to the members, while writable properties go through the
// setters with their side effects, such as SetClip() stopping the player.
void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& type) {
    type.privateField("source", &VideoPlayer::source_)
        .privateField("clip", &VideoPlayer::clip_)
        .privateField("url", &VideoPlayer::url_)
        .privateField("renderMode", &VideoPlayer::renderMode_)
        .privateField("targetTexture", &VideoPlayer::targetTexture_)
        .privateField("playOnAwake", &VideoPlayer::playOnAwake_)
        .privateField("isLooping", &VideoPlayer::isLooping_)
        .privateField("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents_)
        .property("source", &VideoPlayer::source, &VideoPlayer::SetSource)
        .property("clip", &VideoPlayer::clip, &VideoPlayer::SetClip)
        .property("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
        .property("renderMode", &VideoPlayer::renderMode, &VideoPlayer::SetRenderMode)
        .property("targetTexture", &VideoPlayer::targetTexture, &VideoPlayer::SetTargetTexture)
        .property("playOnAwake", &VideoPlayer::playOnAwake, &VideoPlayer::SetPlayOnAwake)
        .property("isLooping", &VideoPlayer::isLooping, &VideoPlayer::SetLooping)
        .property("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents, &VideoPlayer::SetSendFrameReadyEvents)
        .property("texture", &VideoPlayer::texture)
        .property("frame", &VideoPlayer::frame, &VideoPlayer::SetFrame)
        .property("time", &VideoPlayer::time, &VideoPlayer::SetTime)
        .property("frameCount", &VideoPlayer::frameCount)
        .property("frameRate", &VideoPlayer::frameRate)
        .property("length", &VideoPlayer::length)
        .property("isPlaying", &VideoPlayer::isPlaying)
        .property("isPaused", &VideoPlayer::isPaused)
        .property("isPrepared", &VideoPlayer::isPrepared)
        .method("Play", &VideoPlayer::Play)
        .method("Pause", &VideoPlayer::Pause)
        .method("Stop", &VideoPlayer::Stop)
        .method("Prepare", &VideoPlayer::Prepare)
        .method("StepForward", &VideoPlayer::StepForward);
}
