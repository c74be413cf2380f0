#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoBackend.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayerEvent.h"
#include "platform/video/VideoRenderMode.h"
#include "platform/video/VideoSource.h"

template <class T>
class TypeBuilder;

/// Plays a video clip or the video at an address, by the game clock: at each frame's
/// update step the video service moves a playing player on by deltaTime, and the frame
/// shown is floor(time × frameRate). Settings are scene data reached through properties.
///
/// Positions: a stopped player is at frame -1 (Stop() also drops the prepared media);
/// Play() starts at frame 0, resumes after Pause(), and starts over once the clip has
/// run out. The first step after Play() or a seek shows that frame; the clock moves
/// from the step after. At the end of the clip loopPointReached is raised and the
/// player either wraps around (isLooping) or stops on its last frame. Seeks (frame,
/// time) clamp into the clip, and on a player that is not playing they leave it paused
/// there; StepForward() pauses one frame further on. With sendFrameReadyEvents,
/// frameReady is raised once per engine frame at most, with the frame shown then
/// (frames skipped by a long engine frame are not raised). Changing the source, the
/// clip or the address stops the player. A disabled player plays nothing, and disabling
/// one stops it; with playOnAwake (the default) a player that has a source plays
/// whenever it is enabled. The render mode defaults to RenderTexture; in the other modes
/// the pictures go to the player's own texture, sized like the video.
class VideoPlayer : public Component {
public:
    VideoSource source() const { return source_; }
    void SetSource(VideoSource source);
    const Ref<VideoClip>& clip() const { return clip_; }
    void SetClip(Ref<VideoClip> clip);
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);
    VideoRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(VideoRenderMode mode);
    const Ref<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(Ref<RenderTexture> texture);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool isLooping() const { return isLooping_; }
    void SetLooping(bool looping) { isLooping_ = looping; }
    bool sendFrameReadyEvents() const { return sendFrameReadyEvents_; }
    void SetSendFrameReadyEvents(bool send) { sendFrameReadyEvents_ = send; }

    /// The picture now: the target texture in RenderTexture mode, otherwise the player's
    /// own texture (null until prepared).
    Ref<Texture> texture() const;

    int64_t frame() const { return frame_; }
    void SetFrame(int64_t frame);
    double time() const { return time_; }
    void SetTime(double seconds);
    /// Of the prepared media, or of the clip before it is prepared; 0 when unknown.
    uint64_t frameCount() const;
    double frameRate() const;
    double length() const;
    int width() const;
    int height() const;

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isPrepared() const { return media_.has_value(); }

    /// Opens the media; prepareCompleted follows at the next step. A source that cannot
    /// be opened is logged and the player stays unprepared.
    void Prepare();
    void Play();
    void Pause();
    void Stop();
    void StepForward();

    VideoPlayerEvent<VideoPlayer&, int64_t> frameReady;
    VideoPlayerEvent<VideoPlayer&> loopPointReached;
    VideoPlayerEvent<VideoPlayer&> prepareCompleted;

    static void Reflect(TypeBuilder<VideoPlayer>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class VideoService;
    enum class State { Stopped, Playing, Paused };

    /// One step of the service: raise what is pending, move the clock, show the frame.
    void Advance(double deltaTime);
    /// True when the clock reached the end of the clip.
    bool MoveClock(double deltaTime);
    void Present();
    bool EnsurePrepared();
    void ReleaseMedia();
    bool HasSource() const;
    bool AtEnd() const;
    int64_t FrameAt(double seconds) const;
    void MoveTo(int64_t frame, double seconds);
    int64_t lastFrame() const { return static_cast<int64_t>(frameCount()) - 1; }

    VideoSource source_ = VideoSource::VideoClip;
    Ref<VideoClip> clip_;
    std::string url_;
    VideoRenderMode renderMode_ = VideoRenderMode::RenderTexture;
    Ref<RenderTexture> targetTexture_;
    bool playOnAwake_ = true;
    bool isLooping_ = false;
    bool sendFrameReadyEvents_ = false;

    State state_ = State::Stopped;
    std::optional<VideoBackend::Media> media_;
    double time_ = 0;
    int64_t frame_ = -1;
    int64_t presented_ = -1;   // the frame last put into the output
    bool holdClock_ = false;   // the next step shows the current frame without moving on
    bool preparedPending_ = false;
    Ref<RenderTexture> output_;  // the player's own texture outside RenderTexture mode
};
