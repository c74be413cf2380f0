#pragma once
#include <deque>

#include "platform/input/InputEvent.h"
#include "platform/input/InputState.h"

/// Raw input events waiting for the next frame, applied to the held state in the order
/// they arrived. Not synchronised: the owner locks when events come from other threads.
class InputEventQueue {
public:
    void Push(const InputEvent& event) { events_.push_back(event); }
    bool empty() const { return events_.empty(); }

    /// Applies the waiting events to `state`, stopping at the first one that would undo a
    /// change this frame already made (a button or key released in the frame it went
    /// down, a finger lifted in the frame it touched, a finger touching again in the frame
    /// it lifted). That event and all after it wait for the next frame, so a press and
    /// release between two frames still shows as a press in one frame and a release in the
    /// next.
    void ApplyFrame(InputState& state);

private:
    static bool UndoesThisFrame(const InputEvent& event, const InputState& atFrameStart, const InputState& now);
    static void Apply(const InputEvent& event, InputState& state);

    std::deque<InputEvent> events_;
};
