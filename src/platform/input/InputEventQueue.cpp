/*
 * Replays waiting events on the held state until one meets something that already changed in this
 * frame. ApplyFrame copies the state as the frame starts, and UndoesThisFrame compares that copy
 * with the current state before Apply may change it. The finger helpers rely on lifted fingers
 * staying in the list for the rest of the poll and being gone when the next one starts.
 */
#include "platform/input/InputEventQueue.h"

namespace {
bool LiftedThisFrame(const InputState& state, int fingerId) {
    const InputState::Finger* finger = state.FindFinger(fingerId);
    return finger && finger->lifted;
}

// A finger that is listed now but was not at the start must have touched down in this frame, even
// if it has moved since.
bool TouchedThisFrame(const InputState& atFrameStart, const InputState& now, int fingerId) {
    return now.FindFinger(fingerId) && !atFrameStart.FindFinger(fingerId);
}

// Treats a lifted finger as gone, so a late move or a second lift for it changes nothing.
InputState::Finger* ActiveFinger(InputState& state, int fingerId) {
    InputState::Finger* finger = state.FindFinger(fingerId);
    return finger && !finger->lifted ? finger : nullptr;
}
}  // namespace

void InputEventQueue::ApplyFrame(InputState& state) {
    // A full copy, because Apply changes `state` in place while the comparison needs the values
    // from before the first event.
    const InputState atFrameStart = state;
    // With button 0 up at the start, the events down, move, up apply the down and the move, then
    // stop at the up, because the button is now true against false at the start. The next frame
    // starts with the button down and applies the up.
    while (!events_.empty() && !UndoesThisFrame(events_.front(), atFrameStart, state)) {
        Apply(events_.front(), state);
        events_.pop_front();
    }
}

bool InputEventQueue::UndoesThisFrame(const InputEvent& event, const InputState& atFrameStart,
                                      const InputState& now) {
    switch (event.kind) {
        case InputEvent::Kind::PointerButton:
            // The range check comes first to keep the index inside the arrays. An event for an
            // unknown button does not stop the queue; Apply ignores it.
            return InputState::IsPointerButton(event.id) && now.buttons[event.id] != atFrameStart.buttons[event.id];
        case InputEvent::Kind::Key:
            return now.keys.contains(event.key) != atFrameStart.keys.contains(event.key);
        case InputEvent::Kind::TouchDown:
            // Waiting gives the input service time to report the end and remove the old entry, so
            // one id is not listed twice.
            return LiftedThisFrame(now, event.id);
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            return TouchedThisFrame(atFrameStart, now, event.id);
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::Attitude:
            return false;
    }
    return false;
}

void InputEventQueue::Apply(const InputEvent& event, InputState& state) {
    switch (event.kind) {
        case InputEvent::Kind::PointerButton:
            if (InputState::IsPointerButton(event.id)) state.buttons[event.id] = event.down;
            break;
        case InputEvent::Kind::PointerMove:
            state.pointer = *event.position;
            break;
        case InputEvent::Kind::TouchDown:
            // A second down for a finger that is already down only moves it.
            if (InputState::Finger* finger = ActiveFinger(state, event.id))
                finger->position = *event.position;
            else
                state.fingers.push_back({event.id, *event.position});
            break;
        case InputEvent::Kind::TouchMove:
            if (InputState::Finger* finger = ActiveFinger(state, event.id)) finger->position = *event.position;
            break;
        case InputEvent::Kind::TouchUp:
            if (InputState::Finger* finger = ActiveFinger(state, event.id)) {
                if (event.position) finger->position = *event.position;
                finger->lifted = true;
            }
            break;
        case InputEvent::Kind::TouchCancel:
            if (InputState::Finger* finger = ActiveFinger(state, event.id)) {
                finger->lifted = true;
                finger->canceled = true;
            }
            break;
        case InputEvent::Kind::Attitude:
            state.attitude = event.attitude;
            break;
        case InputEvent::Kind::Key:
            if (event.down)
                state.keys.insert(event.key);
            else
                state.keys.erase(event.key);
            break;
    }
}
