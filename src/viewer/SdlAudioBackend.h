#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/math/Vector3.h"
#include "viewer/SdlAudioMixer.h"

class Transform;

/// Plays the voices of audio sources on SDL's default output device (stereo, 32-bit
/// float). Mixing follows the clock of Advance, like the headless back end: each call
/// mixes the real time passed since the previous one and queues it on the device, so
/// positions, loops and the end of a clip come out exactly as the clock says, on the
/// main thread, with no audio thread touching the voices. A short lead of silence is
/// queued at the first call to ride out uneven frames; when the device falls behind,
/// queued sound beyond kMaxLeadSeconds is dropped rather than played late.
///
/// Voices with a spatial blend are panned by where their source stands relative to the
/// listener: `Locate` gives the pan of a source by its name (by default: the source's
/// scene object relative to the main camera).
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr double kLeadSeconds = 0.05;
    static constexpr double kMaxLeadSeconds = 0.25;

    /// A pan of -1 … 1 for the source of this name, nullopt when it cannot be found.
    using Locate = std::function<std::optional<float>(const std::string& sourceName)>;

    /// The default output device (SDL's audio driver, e.g. "dummy" from SDL_AUDIODRIVER),
    /// or nullptr with the reason in `error`.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume, bool mute) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsActive(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance(double now) override;

    void SetLocate(Locate locate) { locate_ = std::move(locate); }
    int sampleRate() const { return mixer_.sampleRate(); }
    /// Stereo frames mixed so far (the lead of silence not counted).
    uint64_t framesMixed() const { return framesMixed_; }

    /// The pan of a sound at `position` for a listener at `listener`: the sideways part of
    /// the horizontal direction to it, -1 straight left … 1 straight right.
    static float PanFor(const Transform& listener, const Vector3& position);
    /// The pan of the first active scene object named `sourceName` heard from the main
    /// camera; nullopt without either.
    static std::optional<float> LocateInScene(const std::string& sourceName);

private:
    SdlAudioBackend(uint32_t device, int sampleRate);
    void UpdatePans();
    void Queue(const std::vector<float>& samples);

    uint32_t device_;
    SdlAudioMixer mixer_;
    Locate locate_ = LocateInScene;
    std::vector<float> buffer_;
    double now_ = 0;
    bool clockStarted_ = false;
    double pendingFrames_ = 0;  // the part of a frame left over by the previous call
    uint64_t framesMixed_ = 0;
};
