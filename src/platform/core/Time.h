#pragma once
#include <cstdint>

/// The three time bases of the current runtime, read by components.
class Time {
public:
    /// Scaled game time of this frame, in seconds.
    static float time();
    /// Scaled duration of this frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Real seconds since the runtime started; not affected by the time scale or pause.
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    /// The fixed time step setting (default 0.02 s) that fills add once per frame.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static uint64_t frameCount();
};
