#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"

/// Where audio sources send their voices: the headless back end in tests and headless
/// runs, the device output in the viewer. A voice is one play of one clip; it is active
/// from Start until its clip runs out (when not looping) or it is stopped.
class AudioBackend {
public:
    using VoiceId = uint64_t;  // 0 names no voice

    struct VoiceStart {
        std::string sourceName;
        Ref<AudioClip> clip;
        float volume = 1;
        float volumeScale = 1;
        bool mute = false;
        float pitch = 1;
        float spatialBlend = 0;
        bool loop = false;
        bool oneShot = false;
        double offset = 0;  // seconds into the clip
    };

    virtual ~AudioBackend() = default;

    virtual VoiceId Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume, bool mute) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, double seconds) = 0;

    /// True from Start until the voice ends or is stopped (a paused voice is active).
    virtual bool IsActive(VoiceId voice) const = 0;
    /// Seconds into the clip; 0 for a voice that is not active.
    virtual double Position(VoiceId voice) const = 0;

    /// Called once per frame with the real seconds since start-up; the back end plays
    /// what passed since the previous call.
    virtual void Advance(double now) = 0;
};
