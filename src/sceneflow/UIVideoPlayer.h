#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

template <class T>
class TypeBuilder;

/// A video panel: shows the video player on this object inside the UI image or raw image
/// on this object, offers play, pause, stop, seek and step controls, and keeps an
/// optional slider in whole seconds in step with playback.
///
/// Times here are whole seconds. The clip's length is frame count / frame rate rounded
/// half up (0 while the player knows no frame rate); a seek goes to second × frame rate,
/// truncated to a frame, and never before the start.
class UIVideoPlayer : public Component {
public:
    /// How the player's pictures reach the UI.
    enum class UIMode : int32_t {
        None = 0,      // the player keeps the output settings of scene data
        Image = 1,     // the player draws into `movie`; each frame is copied into the image's sprite
        RawImage = 2,  // the player draws for reading only; its texture is shown in the raw image
    };

private:
    Ref<RenderTexture> movie;
    Ref<Image> image;
    Ref<RawImage> rawImage;
    Ref<VideoPlayer> player;

public:
    UIMode UGUI = UIMode::None;
    /// Seconds that ProgressPlus and ProgressSub jump.
    float progressValue = 4.0f;
    /// Optional, in whole seconds.
    Ref<Slider> slider;

    void SetVideoClip(Ref<VideoClip> clip, bool play);
    /// Plays an address only when VideoAddress allows it; otherwise logs and changes nothing.
    void SetVideoClip(const std::string& url, bool play);
    void Play(bool replay);
    void PlayOrPause();
    void Pause();
    void Stop();
    /// The clip's length in whole seconds.
    int GetTime();
    /// Seeks to a whole second and plays.
    void SetTime(int time);
    /// The slider's value-changed form of SetTime.
    void OnValueChanged(float value);
    /// At the end of the clip, with a slider: the slider to its end and the player paused.
    void OnVideoLoopOrPlayFinished(VideoPlayer* vp);
    /// For each frame shown, with a slider: the slider to the whole second played.
    void OnVideoPlaying(VideoPlayer* vp, int64_t frameindex);
    void ProgressPlus();
    void ProgressSub();

    static void Reflect(TypeBuilder<UIVideoPlayer>& type);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The player on this object (looked up when Start has not run yet).
    VideoPlayer* Player();
    void JumpBy(float seconds);
    void CopyFrameToImage();
    void ShowPlayerTexture();
    /// The copy of the player's picture, made again only when the size changes.
    Texture2D& FrameTexture(int width, int height);
    void ReleaseFrameCopy();

    Ref<Texture2D> frameTexture_;
    Ref<Sprite> frameSprite_;
    int loopHandler_ = 0;
    int frameHandler_ = 0;
};
