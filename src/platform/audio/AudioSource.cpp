/*
 * Turns play requests and settings into voices on the mixer's back end and keeps the ids of those
 * voices. Setters store the value first and then pass it to live voices where the back end has a
 * call for it, so settings also hold while no mixer exists. Every use of the back end goes through
 * Output or ActiveOutput, which compare generations so that ids from a replaced back end are not
 * used. Awake brings loaded values into range, OnEnable may start the clip, and OnDisable ends all
 * voices.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace {
constexpr float kMaxPitch = 3.0f;
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
}  // namespace

// Must run before any stored voice id is read. Back ends may number their voices alike (the
// headless one starts at 1), so an old id could otherwise reach another source's voice. A mixer's
// generation is at least 1 after construction, so a new source with generation 0 syncs on its
// first call.
AudioBackend* AudioSource::Output(bool create) {
    AudioMixer* mixer = create ? AudioMixer::Current() : AudioMixer::Find();
    if (!mixer) return nullptr;
    if (mixer->backendGeneration() != generation_) {
        clipVoice_ = 0;
        oneShots_.clear();
        generation_ = mixer->backendGeneration();
    }
    return &mixer->backend();
}

// The const counterpart of Output. It cannot clear outdated ids, so it reports no back end when
// the generations differ, and callers treat that as nothing playing.
const AudioBackend* AudioSource::ActiveOutput() const {
    AudioMixer* mixer = AudioMixer::Find();
    if (!mixer || mixer->backendGeneration() != generation_) return nullptr;
    return &mixer->backend();
}

// Returns a copy; finished voices may still be among the ids, since the source is not told when a
// voice runs out.
std::vector<AudioSource::VoiceId> AudioSource::AllVoices() const {
    std::vector<VoiceId> voices = oneShots_;
    if (clipVoice_) voices.push_back(clipVoice_);
    return voices;
}

// Called before each new one-shot, so the list does not grow with every sound ever played.
void AudioSource::PruneOneShots(AudioBackend& output) {
    std::erase_if(oneShots_, [&](VoiceId voice) { return !output.IsActive(voice); });
}

// Captures the current settings for a voice about to start. A one-shot ignores the source's loop
// setting, otherwise it would repeat until stopped.
AudioBackend::VoiceStart AudioSource::Voice(const Ref<AudioClip>& clip, float volumeScale, bool oneShot,
                                            double offset) const {
    AudioBackend::VoiceStart voice;
    voice.sourceName = sceneObject().name();
    voice.clip = clip;
    voice.volume = volume_;
    voice.volumeScale = volumeScale;
    voice.mute = mute_;
    voice.pitch = pitch_;
    voice.spatialBlend = spatialBlend_;
    voice.loop = oneShot ? false : loop_;
    voice.oneShot = oneShot;
    voice.offset = offset;
    return voice;
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(Describe(this) + ": a disabled audio source cannot play");
    return false;
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    // Setting the same clip again leaves it playing and keeps a pending start time.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    startTime_ = 0;
    // Output runs before clipVoice_ is tested because it may reset that id to 0. One-shots play
    // on.
    if (AudioBackend* output = Output(false); output && clipVoice_) output->Stop(clipVoice_);
    clipVoice_ = 0;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioBackend* output = Output(false); output && clipVoice_) output->SetLoop(clipVoice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume = Clamp01(volume);
    // Compared after clamping: 1.5 on a source at volume 1 becomes 1 and sends nothing.
    if (volume == volume_) return;
    volume_ = volume;
    if (AudioBackend* output = Output(false))
        for (VoiceId voice : AllVoices()) output->SetVolume(voice, volume_, mute_);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (AudioBackend* output = Output(false))
        for (VoiceId voice : AllVoices()) output->SetVolume(voice, volume_, mute_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    if (AudioBackend* output = Output(false))
        for (VoiceId voice : AllVoices()) output->SetPitch(voice, pitch_);
}

// Voices already playing keep their blend; the new value applies from the next start.
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Clamp01(blend); }

// Asks the back end about each voice, because a stored id outlives the voice it names.
bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const AudioBackend* output = ActiveOutput();
    if (!output) return false;
    const std::vector<VoiceId> voices = AllVoices();
    return std::any_of(voices.begin(), voices.end(), [&](VoiceId voice) { return output->IsActive(voice); });
}

// Without an active clip voice this is where the next Play starts, which is 0 after a clip has run
// out unless SetTime was called since.
float AudioSource::time() const {
    const AudioBackend* output = ActiveOutput();
    if (output && clipVoice_ && output->IsActive(clipVoice_)) return static_cast<float>(output->Position(clipVoice_));
    return startTime_;
}

// Moves the active clip voice, paused or not; otherwise the time is kept for the next Play. On a
// 2-second clip, 5 becomes 2; without a clip every time becomes 0.
void AudioSource::SetTime(float seconds) {
    const float end = clip_ ? static_cast<float>(clip_->length()) : 0.0f;
    seconds = std::clamp(seconds, 0.0f, end);
    AudioBackend* output = Output(false);
    if (output && clipVoice_ && output->IsActive(clipVoice_)) output->Seek(clipVoice_, seconds);
    else startTime_ = seconds;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioBackend* output = Output(true);
    if (!output) return;
    // Restarting replaces the clip voice instead of layering a second one. The id is cleared
    // before UnPause, which then reaches only the one-shots and resumes those that were paused.
    if (clipVoice_) output->Stop(clipVoice_);
    clipVoice_ = 0;
    UnPause();
    const double offset = startTime_;
    // A pending start time is used once; the Play after this one begins at 0 again.
    startTime_ = 0;
    if (clip_) clipVoice_ = output->Start(Voice(clip_, 1.0f, false, offset));
}

void AudioSource::Stop() {
    if (AudioBackend* output = Output(false))
        for (VoiceId voice : AllVoices()) output->Stop(voice);
    // Reset even without a mixer, so a later Play starts unpaused and from the beginning.
    clipVoice_ = 0;
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0;
}

void AudioSource::Pause() {
    // Set even when nothing plays, so that one-shots started later are held too.
    paused_ = true;
    if (AudioBackend* output = Output(false))
        for (VoiceId voice : AllVoices()) output->SetPaused(voice, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioBackend* output = Output(false))
        for (VoiceId voice : AllVoices()) output->SetPaused(voice, false);
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip) { PlayOneShot(std::move(clip), 1.0f); }

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning(Describe(this) + ": PlayOneShot without a clip");
        return;
    }
    if (!CanPlay()) return;
    AudioBackend* output = Output(true);
    if (!output) return;
    PruneOneShots(*output);
    // A negative scale counts as 0: the one-shot is silent but still occupies a voice until its
    // clip ends.
    const VoiceId voice = output->Start(Voice(clip, std::max(0.0f, volumeScale), true, 0));
    // On a paused source the one-shot waits for UnPause like the rest.
    if (paused_) output->SetPaused(voice, true);
    oneShots_.push_back(voice);
}

void AudioSource::Awake() {
    // Scene data writes the fields directly; bring them into range once.
    volume_ = Clamp01(volume_);
    spatialBlend_ = Clamp01(spatialBlend_);
    pitch_ = std::clamp(pitch_, 0.0f, kMaxPitch);
}

// OnDisable has cleared the position, so enabling again restarts the clip rather than resuming it.
void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The private fields give scene data direct access to the members, while the properties go through
// the setters and so reach live voices. The cast picks the one-argument overload of PlayOneShot.
void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.privateField("clip", &AudioSource::clip_)
        .privateField("loop", &AudioSource::loop_)
        .privateField("volume", &AudioSource::volume_)
        .privateField("pitch", &AudioSource::pitch_)
        .privateField("spatialBlend", &AudioSource::spatialBlend_)
        .privateField("mute", &AudioSource::mute_)
        .privateField("playOnAwake", &AudioSource::playOnAwake_)
        .property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
        .property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .property("isPlaying", &AudioSource::isPlaying)
        .property("time", &AudioSource::time, &AudioSource::SetTime)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause)
        .method("PlayOneShot", static_cast<void (AudioSource::*)(Ref<AudioClip>)>(&AudioSource::PlayOneShot));
}
