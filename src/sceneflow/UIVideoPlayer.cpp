/*
 * Connects a video player to a UI picture and a slider. Start finds or adds the player, sets its
 * output by mode and subscribes to its events; Update then carries the picture to the UI each
 * frame, while the events move the slider. The controls go through Player(), so they also work
 * before Start has run, and seeking by slider or by step ends in SetTime. The render texture, the
 * frame copy and its sprite belong to the panel, and OnDestroy destroys them.
 */
#include "sceneflow/UIVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "sceneflow/VideoAddress.h"

namespace {
/// Truncates toward zero into the int range (NaN gives 0).
int WholeSeconds(double seconds) {
    // NaN is taken out first because clamp would let it through. The clamp must come before the
    // cast, since casting a double outside the int range is undefined. For example 7.9 gives 7,
    // -1.5 gives -1 and infinity gives the largest int.
    if (std::isnan(seconds)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(seconds), lowest, highest));
}
}  // namespace

// Keeps the player once found, so the lookup runs again only while there is none. Callers must
// handle nullptr, which is logged on each call.
VideoPlayer* UIVideoPlayer::Player() {
    if (!player) player = GetComponent<VideoPlayer>();
    if (!player) Log::Error(Describe(this) + ": there is no VideoPlayer on its object");
    return player.get();
}

void UIVideoPlayer::Start() {
    // Created in every mode, although only Image mode gives it to the player; OnDestroy destroys
    // it.
    movie = &AssetStore::Global().Create<RenderTexture>(Screen::width(), Screen::height(), 24);
    // The panel cannot work without a player: it brings its own when the object has none.
    player = GetComponent<VideoPlayer>();
    if (!player) player = &sceneObject().AddComponent<VideoPlayer>();
    // OnVideoPlaying depends on frameReady, so the player is told to send those events.
    player->SetSendFrameReadyEvents(true);
    switch (UGUI) {
        case UIMode::RawImage:
            rawImage = GetComponent<RawImage>();
            player->SetRenderMode(VideoRenderMode::APIOnly);
            // Start goes on without the UI element. The per-frame methods test for it, so the
            // video can still play with no picture shown.
            if (!rawImage) Log::Error(Describe(this) + ": RawImage mode needs a RawImage on its object");
            break;
        case UIMode::Image:
            image = GetComponent<Image>();
            player->SetRenderMode(VideoRenderMode::RenderTexture);
            player->SetTargetTexture(movie);
            if (!image) Log::Error(Describe(this) + ": Image mode needs an Image on its object");
            break;
        case UIMode::None: break;
    }
    // Both handlers capture this, so their ids are kept for OnDestroy to remove them before the
    // panel is gone.
    loopHandler_ = player->loopPointReached.Add([this](VideoPlayer& vp) { OnVideoLoopOrPlayFinished(&vp); });
    frameHandler_ = player->frameReady.Add([this](VideoPlayer& vp, int64_t frame) { OnVideoPlaying(&vp, frame); });
    if (slider) slider->SetMaxValue(static_cast<float>(GetTime()));
}

void UIVideoPlayer::Update() {
    if (!player) return;
    if (UGUI == UIMode::Image) CopyFrameToImage();
    else if (UGUI == UIMode::RawImage) ShowPlayerTexture();
}

void UIVideoPlayer::CopyFrameToImage() {
    // Read from the player rather than from movie, so a target texture given to the player
    // elsewhere is copied too.
    RenderTexture* target = player->targetTexture().get();
    if (!target || !image || target->width() <= 0 || target->height() <= 0) return;
    const int width = target->width(), height = target->height();
    // This call must come before the sprite test below: on a size change it also drops the old
    // sprite, which makes that test create a new one.
    Texture2D& copy = FrameTexture(width, height);
    // ReadPixels takes its pixels from the active render texture, so the target is made active for
    // the copy and the former one is put back for other drawing code.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    copy.ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    RenderTexture::SetActive(previous);
    copy.Apply();
    // One sprite serves all frames of a size, because the pixels of its texture are replaced in
    // place. Its pivot is the centre.
    if (!frameSprite_)
        frameSprite_ = &Sprite::Create(copy, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f});
    image->sprite = frameSprite_;
}

Texture2D& UIVideoPlayer::FrameTexture(int width, int height) {
    // Going from 1280 x 720 to 1920 x 1080 fails this test, so the old texture and sprite are
    // destroyed and a new texture is made; frames of equal size reuse it.
    if (frameTexture_ && frameTexture_->width() == width && frameTexture_->height() == height) return *frameTexture_;
    ReleaseFrameCopy();
    frameTexture_ = &AssetStore::Global().Create<Texture2D>(width, height, TextureFormat::ARGB32, false);
    return *frameTexture_;
}

void UIVideoPlayer::ReleaseFrameCopy() {
    // The sprite goes before the texture it was made from. Both references are then cleared, so a
    // second call does nothing and the next frame builds new ones.
    if (frameSprite_) Object::DestroyImmediate(frameSprite_.get());
    if (frameTexture_) Object::DestroyImmediate(frameTexture_.get());
    frameSprite_.reset();
    frameTexture_.reset();
}

void UIVideoPlayer::ShowPlayerTexture() {
    Ref<Texture> shown = player->texture();
    // Until the player has a texture, the raw image keeps what it showed before.
    if (shown && rawImage) rawImage->texture = shown;
}

void UIVideoPlayer::OnDestroy() {
    if (player) {
        player->loopPointReached.Remove(loopHandler_);
        player->frameReady.Remove(frameHandler_);
    }
    ReleaseFrameCopy();
    if (movie) Object::DestroyImmediate(movie.get());
}

void UIVideoPlayer::SetVideoClip(Ref<VideoClip> clip, bool play) {
    VideoPlayer* video = Player();
    if (!video) return;
    video->SetSource(VideoSource::VideoClip);
    video->SetClip(std::move(clip));
    // With play false the clip is set but playback is not started here.
    if (play) video->Play();
}

void UIVideoPlayer::SetVideoClip(const std::string& url, bool play) {
    std::string reason;
    if (!VideoAddress::IsAllowed(url, reason)) {
        Log::Error(Describe(this) + ": the video address \"" + url + "\" is refused: " + reason);
        return;
    }
    VideoPlayer* video = Player();
    if (!video) return;
    video->SetSource(VideoSource::Url);
    video->SetUrl(url);
    if (play) video->Play();
}

void UIVideoPlayer::Play(bool replay) {
    VideoPlayer* video = Player();
    if (!video) return;
    // Without replay, playback goes on from the current frame.
    if (replay) video->SetFrame(0);
    video->Play();
}

void UIVideoPlayer::PlayOrPause() {
    VideoPlayer* video = Player();
    if (!video) return;
    if (video->isPlaying()) Pause();
    else video->Play();
}

void UIVideoPlayer::Pause() {
    if (VideoPlayer* video = Player()) video->Pause();
}

void UIVideoPlayer::Stop() {
    if (VideoPlayer* video = Player()) video->Stop();
}

int UIVideoPlayer::GetTime() {
    VideoPlayer* video = Player();
    if (!video) return 0;
    const double rate = video->frameRate();
    // Written as a negation so that a NaN rate is caught along with zero and negative ones.
    if (!(rate > 0)) return 0;  // nothing known of the clip yet
    // Adding 0.5 before truncating rounds half up: 265 frames at 25 per second are 10.6 s, and
    // 11.1 truncates to 11.
    return WholeSeconds(static_cast<float>(video->frameCount()) / rate + 0.5);
}

void UIVideoPlayer::SetTime(int time) {
    VideoPlayer* video = Player();
    if (!video) return;
    // A negative second becomes 0. Second 3 at 29.97 frames per second gives 89.91, so the seek
    // goes to frame 89.
    const float second = static_cast<float>(std::max(time, 0));
    const float frame = second * static_cast<float>(video->frameRate());
    video->SetFrame(static_cast<int64_t>(frame));
    video->Play();
}

void UIVideoPlayer::OnValueChanged(float value) { SetTime(WholeSeconds(value)); }

void UIVideoPlayer::OnVideoLoopOrPlayFinished(VideoPlayer*) {
    if (!slider) return;
    // Playback truncates the time while the length is rounded, so a clip of 10.6 s leaves the
    // slider at 10 on its last frames; this moves it to 11.
    slider->SetValue(static_cast<float>(GetTime()));
    // Pausing comes last because SetTime ends in Play: a slider change that reaches OnValueChanged
    // would otherwise leave the player running.
    Pause();
}

void UIVideoPlayer::OnVideoPlaying(VideoPlayer*, int64_t) {
    if (!slider || !player) return;
    slider->SetValue(static_cast<float>(WholeSeconds(player->time())));
}

void UIVideoPlayer::JumpBy(float seconds) {
    VideoPlayer* video = Player();
    if (!video) return;
    Pause();
    // The sum is truncated and SetTime stops it at the start: 10.6 s minus 4 gives second 6, and
    // 2.5 s minus 4 gives 0. SetTime also plays, so a jump from a paused video resumes it.
    SetTime(WholeSeconds(static_cast<float>(video->time()) + seconds));
}

void UIVideoPlayer::ProgressPlus() { JumpBy(progressValue); }

void UIVideoPlayer::ProgressSub() { JumpBy(-progressValue); }

void UIVideoPlayer::Reflect(TypeBuilder<UIVideoPlayer>& type) {
    // Neither overload of SetVideoClip is registered, nor is OnVideoPlaying, which Start
    // subscribes directly.
    type.privateField("movie", &UIVideoPlayer::movie)
        .privateField("image", &UIVideoPlayer::image)
        .privateField("rawImage", &UIVideoPlayer::rawImage)
        .privateField("player", &UIVideoPlayer::player)
        .field("UGUI", &UIVideoPlayer::UGUI)
        .field("progressValue", &UIVideoPlayer::progressValue)
        .field("slider", &UIVideoPlayer::slider)
        .method("Play", &UIVideoPlayer::Play)
        .method("PlayOrPause", &UIVideoPlayer::PlayOrPause)
        .method("Pause", &UIVideoPlayer::Pause)
        .method("Stop", &UIVideoPlayer::Stop)
        .method("GetTime", &UIVideoPlayer::GetTime)
        .method("SetTime", &UIVideoPlayer::SetTime)
        .method("OnValueChanged", &UIVideoPlayer::OnValueChanged)
        .method("OnVideoLoopOrPlayFinished", &UIVideoPlayer::OnVideoLoopOrPlayFinished)
        .method("ProgressPlus", &UIVideoPlayer::ProgressPlus)
        .method("ProgressSub", &UIVideoPlayer::ProgressSub);
}
