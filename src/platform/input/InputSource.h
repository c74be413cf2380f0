#pragma once
#include "platform/input/InputState.h"

/// Where the input service takes each frame's input from: a script (tests, headless runs)
/// or the events of a window.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Brings the held state up to this frame. Called once per frame at the input step.
    virtual void Poll(InputState& state) = 0;
};
