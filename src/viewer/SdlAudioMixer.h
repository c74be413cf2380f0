#pragma once
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"

/// The mixing of the device output, apart from any device: it keeps the voices of the
/// audio back end and fills buffers of interleaved stereo samples at `sampleRate` frames
/// per second. Each voice is resampled from its clip's rate (times its pitch) by linear
/// interpolation, scaled by volume × one-shot scale (0 when muted) and balanced by its
/// pan times its spatial blend. A voice that does not loop ends in the buffer where its
/// clip runs out; a looping one wraps around. Not synchronised: the owner serialises
/// calls.
class SdlAudioMixer {
public:
    using VoiceId = AudioBackend::VoiceId;
    static constexpr int kChannels = 2;

    explicit SdlAudioMixer(int sampleRate);

    int sampleRate() const { return sampleRate_; }

    VoiceId Start(const AudioBackend::VoiceStart& start);
    void Stop(VoiceId voice);
    void StopAll();
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume, bool mute);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void Seek(VoiceId voice, double seconds);
    /// Where the voice's source is heard: -1 full left, 0 centre, 1 full right.
    void SetPan(VoiceId voice, float pan);

    bool IsActive(VoiceId voice) const;
    /// Seconds into the clip; 0 for a voice that is not active.
    double Position(VoiceId voice) const;
    size_t activeVoices() const { return voices_.size(); }
    /// The active voices with a spatial blend above 0, with the names of their sources.
    std::vector<std::pair<VoiceId, std::string>> SpatialVoices() const;

    /// Overwrites `out` (a whole number of stereo frames) with the next stretch of every
    /// voice mixed, moving each voice on; samples are clipped to -1 … 1.
    void Mix(std::span<float> out);

private:
    struct Voice {
        Ref<AudioClip> clip;
        std::string source;
        double position = 0;  // in sample frames of the clip
        float volume = 1;
        float volumeScale = 1;
        bool mute = false;
        float pitch = 1;
        float spatialBlend = 0;
        float pan = 0;
        bool loop = false;
        bool paused = false;
    };

    struct Gains {
        float left = 0;
        float right = 0;
    };

    static Gains GainsOf(const Voice& voice);
    /// Adds the voice to `out`; false when its clip ran out (or is gone).
    bool MixVoice(Voice& voice, std::span<float> out) const;
    Voice* Find(VoiceId voice);

    int sampleRate_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
};
