#pragma once
#include <cstdint>
#include <vector>

/// The seat-back screen's clip: a flight-map animation, an aircraft crossing a sea and
/// a coast along a curved route with a progress bar below.
class SeatbackAnimation {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr int kFps = 25;
    static constexpr int kFrames = 100;

    /// RGB bytes of frame `index` (0 .. kFrames-1), top row first.
    static std::vector<uint8_t> Frame(int index);
};
