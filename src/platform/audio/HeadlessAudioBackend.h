#pragma once
#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/PlaybackRecord.h"

/// A back end without a device: voices play by the clock the mixer passes in (their
/// position moves by elapsed time × pitch), a voice that does not loop ends exactly at
/// its clip's end, and every play is kept as a PlaybackRecord. The history is bounded:
/// beyond `recordLimit` the oldest records are dropped.
class HeadlessAudioBackend : public AudioBackend {
public:
    static constexpr size_t kVolumeHistoryLimit = 256;

    explicit HeadlessAudioBackend(size_t recordLimit = 1024) : recordLimit_(recordLimit) {}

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

    const std::deque<PlaybackRecord>& records() const { return records_; }
    /// The records of one source, oldest first.
    std::vector<const PlaybackRecord*> RecordsOf(const std::string& source) const;
    /// Records dropped to keep the history bounded.
    size_t droppedRecords() const { return dropped_; }
    size_t activeVoices() const { return voices_.size(); }
    void ClearRecords();

private:
    struct Voice {
        Ref<AudioClip> clip;
        double position = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        uint64_t record = 0;  // sequence number of its record
    };

    PlaybackRecord* RecordOf(const Voice& voice);
    void Finish(VoiceId id, PlaybackRecord::Outcome outcome, double time);
    /// Plays `seconds` of real time on one voice; false when the voice ran out.
    bool Play(VoiceId id, Voice& voice, double seconds);

    size_t recordLimit_;
    std::deque<PlaybackRecord> records_;
    uint64_t firstRecord_ = 0;  // sequence number of records_.front()
    size_t dropped_ = 0;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    double now_ = 0;
};
