/*
 * Feeds an SDL output device by queueing the sound mixed for the time between calls to Advance.
 * Voice calls go straight to the mixer and are heard from the next mix on. Advance turns clock
 * time into whole frames, refreshes the pans, mixes and queues, in that order, so each buffer uses
 * the current source positions.
 */
#include "viewer/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {
constexpr size_t kBytesPerFrame = sizeof(float) * SdlAudioMixer::kChannels;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio output: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = SdlAudioMixer::kChannels;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // queued from Advance
    SDL_AudioSpec obtained{};
    // Only the frequency may differ from the request, so the samples stay stereo floats, and the
    // mixer is given the obtained rate rather than kSampleRate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = std::string("cannot open the audio output: ") + SDL_GetError();
        // No object exists yet whose destructor would balance the SDL_InitSubSystem call above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; without this the queue would fill and never play.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device, obtained.freq));
}

SdlAudioBackend::SdlAudioBackend(uint32_t device, int sampleRate) : device_(device), mixer_(sampleRate) {}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::VoiceId SdlAudioBackend::Start(const VoiceStart& voice) {
    const VoiceId id = mixer_.Start(voice);
    // The pan found here stays in use if the source can no longer be located at the next Advance.
    if (voice.spatialBlend > 0 && locate_)
        if (std::optional<float> pan = locate_(voice.sourceName)) mixer_.SetPan(id, *pan);
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) { mixer_.Stop(voice); }
void SdlAudioBackend::StopAll() { mixer_.StopAll(); }
void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) { mixer_.SetPaused(voice, paused); }
void SdlAudioBackend::SetVolume(VoiceId voice, float volume, bool mute) { mixer_.SetVolume(voice, volume, mute); }
void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) { mixer_.SetPitch(voice, pitch); }
void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) { mixer_.SetLoop(voice, loop); }
void SdlAudioBackend::Seek(VoiceId voice, double seconds) { mixer_.Seek(voice, seconds); }
bool SdlAudioBackend::IsActive(VoiceId voice) const { return mixer_.IsActive(voice); }
double SdlAudioBackend::Position(VoiceId voice) const { return mixer_.Position(voice); }

void SdlAudioBackend::Advance(double now) {
    // The first call only sets the clock's origin and mixes nothing; at 48000 Hz the lead is 2400
    // silent frames.
    if (!clockStarted_) {
        clockStarted_ = true;
        now_ = now;
        Queue(std::vector<float>(static_cast<size_t>(kLeadSeconds * sampleRate()) * SdlAudioMixer::kChannels, 0.0f));
        return;
    }
    // A clock that steps back counts as no time passed, and now_ keeps its highest value so that
    // the same stretch is not mixed twice.
    const double elapsed = std::max(0.0, now - now_);
    now_ = std::max(now_, now);
    pendingFrames_ += elapsed * sampleRate();
    // The cut-off fraction is carried over so that rounding does not add up to drift: three calls
    // each worth 480.48 frames mix 480, 480 and 481.
    const auto frames = static_cast<size_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    if (frames == 0) return;

    UpdatePans();
    buffer_.resize(frames * SdlAudioMixer::kChannels);
    mixer_.Mix(buffer_);
    framesMixed_ += frames;
    Queue(buffer_);
}

void SdlAudioBackend::Queue(const std::vector<float>& samples) {
    // At 48000 Hz the limit is 12000 frames of 8 bytes, 96000 bytes.
    const auto maxBytes = static_cast<size_t>(kMaxLeadSeconds * sampleRate()) * kBytesPerFrame;
    size_t bytes = samples.size() * sizeof(float);
    const auto* data = reinterpret_cast<const uint8_t*>(samples.data());
    // After a long stall only the newest sound is worth hearing.
    if (bytes > maxBytes) {
        // Skips the oldest samples; both counts are whole frames, so left and right do not swap.
        data += bytes - maxBytes;
        bytes = maxBytes;
    }
    // Clearing drops the entire backlog, not just the excess, and the new block then plays next.
    if (SDL_GetQueuedAudioSize(device_) + bytes > maxBytes) SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, data, static_cast<uint32_t>(bytes));
}

void SdlAudioBackend::UpdatePans() {
    if (!locate_) return;
    // A source that cannot be located leaves its voice at the last pan.
    for (const auto& [voice, source] : mixer_.SpatialVoices())
        if (std::optional<float> pan = locate_(source)) mixer_.SetPan(voice, *pan);
}

// Height does not count: a source at local (3, 5, 4) is 5 away horizontally and gets 3 / 5 = 0.6.
// One straight above or below has no sideways direction and is centred, which also avoids dividing
// by zero.
float SdlAudioBackend::PanFor(const Transform& listener, const Vector3& position) {
    const Vector3 local = listener.InverseTransformPoint(position);
    const float horizontal = std::sqrt(local.x * local.x + local.z * local.z);
    return horizontal > 1e-6f ? std::clamp(local.x / horizontal, -1.0f, 1.0f) : 0.0f;
}

std::optional<float> SdlAudioBackend::LocateInScene(const std::string& sourceName) {
    const Camera* listener = Camera::main();
    const SceneObject* source = SceneObject::Find(sourceName);
    if (!listener || !source) return std::nullopt;
    return PanFor(listener->transform(), source->transform().position());
}
