#pragma once
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

/// Plays audio clips from a scene object: its own clip (Play/Stop/Pause/UnPause, looped
/// or not) and any number of overlapping one-shots on top. The settings are scene data
/// but are reached through properties, not public fields.
///
/// Play() starts the clip from the beginning (or from a time set while it was not
/// playing), also after Pause(); UnPause() resumes. Stop() ends the clip and every
/// one-shot. Changing the clip stops the old one. A disabled source plays nothing and
/// disabling a source stops it. With playOnAwake (the default) a source that has a
/// clip plays it whenever it is enabled.
class AudioSource : public Component {
public:
    const Ref<AudioClip>& clip() const { return clip_; }
    void SetClip(Ref<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// 0 to 1; values outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback speed, 0 to 3 (clamped); 0 holds the sound where it is.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// 0 plain stereo, 1 fully positioned in the scene (clamped to 0 to 1).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// True while the clip or a one-shot plays (false while paused).
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever the source plays, at volume × `volumeScale`. It
    /// neither replaces the source's clip nor stops it.
    void PlayOneShot(Ref<AudioClip> clip);
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale);

    static void Reflect(TypeBuilder<AudioSource>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using VoiceId = AudioBackend::VoiceId;

    /// The back end this source's voices live on (forgetting voices of a replaced one);
    /// nullptr when no mixer runs and `create` is false.
    AudioBackend* Output(bool create);
    const AudioBackend* ActiveOutput() const;
    AudioBackend::VoiceStart Voice(const Ref<AudioClip>& clip, float volumeScale, bool oneShot, double offset) const;
    std::vector<VoiceId> AllVoices() const;
    void PruneOneShots(AudioBackend& output);
    bool CanPlay() const;

    Ref<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    bool mute_ = false;
    bool playOnAwake_ = true;

    VoiceId clipVoice_ = 0;
    std::vector<VoiceId> oneShots_;
    uint64_t generation_ = 0;
    bool paused_ = false;
    float startTime_ = 0;  // where the next Play() starts
};
