/*
 * Mixes clip voices into stereo buffers by stepping through each clip at its own rate. Calls from
 * outside change a voice's stored state by id, and Mix reads that state, adds the voices up and
 * erases those that MixVoice reports as ended, which is when IsActive turns false. Setters ignore
 * the id of an ended voice, so callers need not check first. Positions are held in clip frames and
 * converted from and to seconds at the interface.
 */
#include "viewer/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

SdlAudioMixer::SdlAudioMixer(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate_ < 1) throw std::invalid_argument("the audio output needs a positive sample rate");
}

// The pointer stays valid until that voice is erased, even when other voices are added.
SdlAudioMixer::Voice* SdlAudioMixer::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

SdlAudioMixer::VoiceId SdlAudioMixer::Start(const AudioBackend::VoiceStart& start) {
    Voice voice;
    voice.clip = start.clip;
    voice.source = start.sourceName;
    voice.volume = start.volume;
    voice.volumeScale = start.volumeScale;
    voice.mute = start.mute;
    voice.pitch = start.pitch;
    voice.spatialBlend = std::clamp(start.spatialBlend, 0.0f, 1.0f);
    voice.loop = start.loop;
    // An offset of 1.5 s in a 44100 Hz clip is frame 66150. There is no upper limit here, because
    // MixVoice wraps or ends a voice that lies past the end.
    if (const AudioClip* clip = start.clip.get()) voice.position = std::max(0.0, start.offset) * clip->frequency();
    // Ids count upwards and are not reused after a stop, so an old id cannot reach a newer voice.
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

void SdlAudioMixer::Stop(VoiceId voice) { voices_.erase(voice); }

void SdlAudioMixer::StopAll() { voices_.clear(); }

void SdlAudioMixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* found = Find(voice)) found->paused = paused;
}

void SdlAudioMixer::SetVolume(VoiceId voice, float volume, bool mute) {
    if (Voice* found = Find(voice)) {
        found->volume = volume;
        found->mute = mute;
    }
}

void SdlAudioMixer::SetPitch(VoiceId voice, float pitch) {
    if (Voice* found = Find(voice)) found->pitch = pitch;
}

void SdlAudioMixer::SetLoop(VoiceId voice, bool loop) {
    if (Voice* found = Find(voice)) found->loop = loop;
}

void SdlAudioMixer::Seek(VoiceId voice, double seconds) {
    Voice* found = Find(voice);
    if (!found) return;
    if (const AudioClip* clip = found->clip.get()) found->position = std::max(0.0, seconds) * clip->frequency();
}

void SdlAudioMixer::SetPan(VoiceId voice, float pan) {
    if (Voice* found = Find(voice)) found->pan = std::clamp(pan, -1.0f, 1.0f);
}

bool SdlAudioMixer::IsActive(VoiceId voice) const { return voices_.count(voice) != 0; }

double SdlAudioMixer::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0;
    const AudioClip* clip = it->second.clip.get();
    return clip ? it->second.position / clip->frequency() : 0.0;
}

std::vector<std::pair<SdlAudioMixer::VoiceId, std::string>> SdlAudioMixer::SpatialVoices() const {
    std::vector<std::pair<VoiceId, std::string>> spatial;
    for (const auto& [id, voice] : voices_)
        if (voice.spatialBlend > 0) spatial.emplace_back(id, voice.source);
    return spatial;
}

// With pan 0.5 and full blend the left side gets half the gain and the right side all of it; a
// blend of 0 cancels the pan. Neither side is raised above the voice's own gain.
SdlAudioMixer::Gains SdlAudioMixer::GainsOf(const Voice& voice) {
    const float gain = voice.mute ? 0.0f : std::max(0.0f, voice.volume * voice.volumeScale);
    // A balance rather than a constant-power law, so that a centred voice keeps its level.
    const float pan = voice.pan * voice.spatialBlend;
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

bool SdlAudioMixer::MixVoice(Voice& voice, std::span<float> out) const {
    const AudioClip* clip = voice.clip.get();
    if (!clip) return false;
    const uint64_t length = clip->samples();
    if (length == 0) return false;
    // Such a voice adds nothing and holds its position but stays active. The clip tests come
    // first, so a paused voice without a playable clip still ends.
    if (voice.paused || voice.pitch <= 0) return true;

    const std::vector<float>& data = clip->data();
    const size_t channels = static_cast<size_t>(clip->channels());
    const size_t right = channels > 1 ? 1 : 0;  // a mono clip plays on both sides
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output moves on by
    // 0.91875.
    const double step = static_cast<double>(voice.pitch) * clip->frequency() / sampleRate_;
    const Gains gains = GainsOf(voice);
    const auto last = static_cast<double>(length);

    for (size_t i = 0; i + 1 < out.size(); i += kChannels) {
        // A start or seek may lie past the end.
        if (voice.position >= last) {
            if (!voice.loop) return false;
            // The remainder, not a single subtraction, since a seek or a large step may overshoot
            // by several lengths: position 250 in a clip of 100 frames becomes 50.
            voice.position = std::fmod(voice.position, last);
        }
        // The cast rounds down because positions are not negative: Start and Seek clamp at 0 and
        // the step is positive here.
        const auto frame = static_cast<uint64_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(frame));
        // The frame after the last is the first again when looping, else the last held.
        const uint64_t next = frame + 1 < length ? frame + 1 : (voice.loop ? 0 : frame);
        // At position 10.25 the result is three quarters of frame 10 and one quarter of frame 11.
        auto sample = [&](size_t channel) {
            const float a = data[frame * channels + channel];
            const float b = data[next * channels + channel];
            return a + (b - a) * fraction;
        };
        // Added, not assigned, because the buffer already holds the voices mixed before this one.
        out[i] += sample(0) * gains.left;
        out[i + 1] += sample(right) * gains.right;

        voice.position += step;
    }
    // A voice that reached its end exactly with the buffer ends now, not a buffer later.
    if (voice.position < last) return true;
    if (!voice.loop) return false;
    // Wrapped here as well, so that Position() reports a place inside the clip between buffers.
    voice.position = std::fmod(voice.position, last);
    return true;
}

void SdlAudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Erasing returns the next voice, so the iterator is advanced only when the voice stays.
        if (MixVoice(it->second, out)) ++it;
        else it = voices_.erase(it);
    }
    // Clipped after all voices are summed, so that they can offset each other first: 0.8 + 0.7 -
    // 0.6 stays 0.9, whereas 0.8 + 0.7 alone is cut to 1.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}
