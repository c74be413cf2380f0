/*
 * Turns script calls into events on one queue, and none of them reaches the input state before
 * Poll. Calls take effect in the order they were made, so one that has to wait for the next frame
 * also holds back every call after it.
 */
#include "platform/input/ScriptedInput.h"

void ScriptedInput::PressPointer(Vector2 position, int button) {
    // Queued before the press, so the pointer is in place when the button goes down.
    queue_.Push(InputEvent::PointerMove(position));
    queue_.Push(InputEvent::PointerButton(button, true));
}

void ScriptedInput::ReleasePointer(int button) { queue_.Push(InputEvent::PointerButton(button, false)); }

void ScriptedInput::MovePointer(Vector2 position) { queue_.Push(InputEvent::PointerMove(position)); }

void ScriptedInput::Tap(Vector2 position) {
    // Both calls use button 0. Two taps in a row take four frames: down, up, down, up.
    PressPointer(position);
    ReleasePointer();
}

void ScriptedInput::AddTouch(int fingerId, Vector2 position) { queue_.Push(InputEvent::TouchDown(fingerId, position)); }

void ScriptedInput::MoveTouch(int fingerId, Vector2 position) {
    queue_.Push(InputEvent::TouchMove(fingerId, position));
}

void ScriptedInput::EndTouch(int fingerId) { queue_.Push(InputEvent::TouchUp(fingerId)); }

void ScriptedInput::CancelTouch(int fingerId) { queue_.Push(InputEvent::TouchCancel(fingerId)); }

void ScriptedInput::SetAttitude(const Quaternion& attitude) { queue_.Push(InputEvent::Attitude(attitude)); }

void ScriptedInput::PressKey(KeyCode key) { queue_.Push(InputEvent::Key(key, true)); }

void ScriptedInput::ReleaseKey(KeyCode key) { queue_.Push(InputEvent::Key(key, false)); }
