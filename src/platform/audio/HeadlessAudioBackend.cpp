/*
 * Simulates playback by arithmetic on a clock and writes down what happened. Start creates a voice
 * and its record, Advance moves each voice through Play, and Finish closes the record and removes
 * the voice. Voices and records live apart: a record may be dropped while its voice plays on, and
 * it stays after the voice has ended. They are linked by sequence numbers, which stay valid when
 * records leave the front of the deque.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

AudioBackend::VoiceId HeadlessAudioBackend::Start(const VoiceStart& start) {
    PlaybackRecord record;
    record.source = start.sourceName;
    record.clip = start.clip ? start.clip->name() : std::string();
    record.oneShot = start.oneShot;
    record.loop = start.loop;
    record.pitch = start.pitch;
    record.spatialBlend = start.spatialBlend;
    record.volumeScale = start.volumeScale;
    record.startTime = now_;
    record.volumes.push_back({now_, start.volume, start.mute});
    // The empty check keeps pop_front off an empty deque when the limit is 0. Raising firstRecord_
    // with each removal keeps the numbers of the remaining records unchanged.
    if (records_.size() >= recordLimit_ && !records_.empty()) {
        records_.pop_front();
        ++firstRecord_;
        ++dropped_;
    }
    records_.push_back(std::move(record));

    const VoiceId id = nextVoice_++;
    // The new record is the last one: with firstRecord_ at 5 and 3 records held, its number is 7.
    voices_[id] = Voice{start.clip, start.offset, start.pitch, start.loop, false, firstRecord_ + records_.size() - 1};
    return id;
}

// Returns nullptr once the voice's record has been dropped or cleared, so callers must check. The
// first test also keeps the unsigned subtraction from wrapping.
PlaybackRecord* HeadlessAudioBackend::RecordOf(const Voice& voice) {
    if (voice.record < firstRecord_ || voice.record - firstRecord_ >= records_.size()) return nullptr;
    return &records_[voice.record - firstRecord_];
}

// Unknown ids are ignored, so stopping a voice twice does not overwrite its outcome. Erasing
// destroys the Voice, so references to it end here.
void HeadlessAudioBackend::Finish(VoiceId id, PlaybackRecord::Outcome outcome, double time) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (PlaybackRecord* record = RecordOf(it->second)) {
        record->outcome = outcome;
        record->endTime = time;
    }
    voices_.erase(it);
}

void HeadlessAudioBackend::Stop(VoiceId voice) { Finish(voice, PlaybackRecord::Outcome::Stopped, now_); }

void HeadlessAudioBackend::StopAll() {
    // The ids are copied first because Stop erases from the map being walked.
    std::vector<VoiceId> ids;
    for (const auto& [id, voice] : voices_) ids.push_back(id);
    for (VoiceId id : ids) Stop(id);
}

void HeadlessAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume, bool mute) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    PlaybackRecord* record = RecordOf(it->second);
    if (!record) return;
    std::vector<PlaybackRecord::VolumeChange>& volumes = record->volumes;
    // Only real changes are recorded, so the history is not filled by repeated values.
    if (!volumes.empty() && volumes.back().volume == volume && volumes.back().mute == mute) return;
    // Several changes within one frame keep the last; the volume at the start stays.
    if (volumes.size() > 1 && volumes.back().time == now_) volumes.pop_back();
    else if (volumes.size() >= kVolumeHistoryLimit) volumes.erase(volumes.begin() + 1);
    volumes.push_back({now_, volume, mute});
}

void HeadlessAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

void HeadlessAudioBackend::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.loop = loop;
    if (PlaybackRecord* record = RecordOf(it->second)) record->loop = loop;
}

void HeadlessAudioBackend::Seek(VoiceId voice, double seconds) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.position = seconds < 0 ? 0 : seconds;
}

bool HeadlessAudioBackend::IsActive(VoiceId voice) const { return voices_.count(voice) != 0; }

double HeadlessAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

// Works on the interval from now_ to now_ + seconds, so now_ must still hold the previous time.
// When it returns false, `voice` has been erased.
bool HeadlessAudioBackend::Play(VoiceId id, Voice& voice, double seconds) {
    if (!voice.clip) {
        Finish(id, PlaybackRecord::Outcome::Stopped, now_);
        return false;
    }
    if (voice.paused || voice.pitch <= 0) return true;
    const double length = voice.clip->length();
    const double before = voice.position;
    voice.position += seconds * voice.pitch;
    if (voice.position < length) return true;
    // With a 2-second clip, position 1.5 and 3 seconds at pitch 1, the position reaches 4.5: 2
    // wraps, leaving 0.5. An empty clip has no length to divide by and ends even when looping.
    if (voice.loop && length > 0) {
        const double wraps = std::floor(voice.position / length);
        voice.position -= wraps * length;
        if (PlaybackRecord* record = RecordOf(voice)) record->loops += static_cast<int>(wraps);
        return true;
    }
    // The clip ran out part-way through this interval.
    const double end = now_ + std::max(0.0, length - before) / voice.pitch;
    Finish(id, PlaybackRecord::Outcome::Ended, end);
    return false;
}

void HeadlessAudioBackend::Advance(double now) {
    // A clock that steps back plays nothing, and now_ keeps its value.
    const double elapsed = std::max(0.0, now - now_);
    std::vector<VoiceId> ids;
    ids.reserve(voices_.size());
    for (const auto& [id, voice] : voices_) ids.push_back(id);
    // Play may erase the voice, so the loop runs over copied ids.
    for (VoiceId id : ids) {
        auto it = voices_.find(id);
        if (it != voices_.end()) Play(id, it->second, elapsed);
    }
    now_ = std::max(now_, now);
}

// The pointers last until their record is dropped by a later Start or removed by ClearRecords.
std::vector<const PlaybackRecord*> HeadlessAudioBackend::RecordsOf(const std::string& source) const {
    std::vector<const PlaybackRecord*> found;
    for (const PlaybackRecord& record : records_)
        if (record.source == source) found.push_back(&record);
    return found;
}

void HeadlessAudioBackend::ClearRecords() {
    // Skips the cleared numbers, so voices still playing find no record instead of one that
    // belongs to a later voice.
    firstRecord_ += records_.size();
    records_.clear();
}
