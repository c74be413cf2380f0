#pragma once
#include <chrono>

/// The source of real time for the frame loop. The runtime asks it once per frame for
/// the seconds that passed since the previous frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NextFrameDelta() = 0;
};

/// A repeatable clock: every frame lasts `frameTime` seconds (default 1/60).
class ManualClock : public Clock {
public:
    explicit ManualClock(double frameTime = 1.0 / 60.0) : frameTime(frameTime) {}
    double NextFrameDelta() override { return frameTime; }
    double frameTime;
};

/// The real clock of the viewer.
class SteadyClock : public Clock {
public:
    double NextFrameDelta() override {
        auto now = std::chrono::steady_clock::now();
        double delta = started_ ? std::chrono::duration<double>(now - last_).count() : 0.0;
        started_ = true;
        last_ = now;
        return delta;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};
