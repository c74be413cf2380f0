#pragma once
#include <cstdint>

/// How a looping tween starts its next cycle.
enum class LoopType : std::int32_t {
    /// Every cycle runs from the start value to the end value again.
    Restart = 0,
    /// Cycles alternate direction: start to end, then end back to start, and so on.
    Yoyo = 1,
};
