#pragma once

/// The steps of one frame, in the order the runtime runs them.
enum class FrameStep {
    Clock = 1,
    Input = 2,
    SceneActivation = 3,
    Start = 4,
    Events = 5,
    Update = 6,
    Routines = 7,
    Tweens = 8,
    Animation = 9,
    Render = 10,
    EndOfFrame = 11,
};
