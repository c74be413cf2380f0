#pragma once
#include "platform/input/InputEventQueue.h"
#include "platform/input/InputSource.h"

/// Input written by a script: tests and headless runs say what the user does, and it
/// happens at the input step of the next frame. Steps that would undo one another in a
/// single frame spread over successive frames (Tap presses in one frame and releases in
/// the next; a touch added and ended at once begins in one frame and ends in the next).
class ScriptedInput : public InputSource {
public:
    /// Moves the pointer to `position` and presses `button` there.
    void PressPointer(Vector2 position, int button = 0);
    void ReleasePointer(int button = 0);
    void MovePointer(Vector2 position);
    /// Press at `position`, release one frame later.
    void Tap(Vector2 position);

    void AddTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    /// Lifts the finger where it is.
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);

    void SetAttitude(const Quaternion& attitude);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    void Poll(InputState& state) override { queue_.ApplyFrame(state); }

private:
    InputEventQueue queue_;
};
