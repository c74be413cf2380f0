#pragma once
#include <string>
#include <vector>

/// What the headless audio back end heard of one play of a clip: who played what, when,
/// how loud, and how it ended. Times are real seconds since start-up.
struct PlaybackRecord {
    enum class Outcome { Playing, Ended, Stopped };

    struct VolumeChange {
        double time = 0;
        float volume = 1;  // the source's volume (a one-shot's scale is kept apart)
        bool mute = false;
    };

    std::string source;  // name of the source's scene object
    std::string clip;
    bool oneShot = false;
    bool loop = false;
    float pitch = 1;
    float spatialBlend = 0;
    float volumeScale = 1;  // the one-shot's own scale; 1 for the source's clip
    double startTime = 0;
    /// When the clip ran out (Ended) or was stopped (Stopped); unset while playing.
    double endTime = -1;
    Outcome outcome = Outcome::Playing;
    /// How often a looping clip wrapped around to its start.
    int loops = 0;
    /// The volume at the start, then each change while it played (bounded; the oldest
    /// changes after the first go when it is full).
    std::vector<VolumeChange> volumes;

    float startVolume() const { return volumes.empty() ? 1.0f : volumes.front().volume; }
    float lastVolume() const { return volumes.empty() ? 1.0f : volumes.back().volume; }
    bool playing() const { return outcome == Outcome::Playing; }
};
