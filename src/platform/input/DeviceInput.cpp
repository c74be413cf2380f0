/*
 * Guards the event queue with one mutex, so a push waits while a frame's events are applied.
 */
#include "platform/input/DeviceInput.h"

void DeviceInput::Push(const InputEvent& event) {
    std::lock_guard lock(mutex_);
    queue_.Push(event);
}

void DeviceInput::Poll(InputState& state) {
    std::lock_guard lock(mutex_);
    queue_.ApplyFrame(state);
}
