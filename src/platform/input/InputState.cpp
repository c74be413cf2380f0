/*
 * Starts with the attitude from DeviceAttitude::Upright and finds fingers by a linear search that
 * returns null for an unknown id.
 */
#include "platform/input/InputState.h"

#include "platform/input/DeviceAttitude.h"

InputState::InputState() : attitude(DeviceAttitude::Upright()) {}

InputState::Finger* InputState::FindFinger(int id) {
    for (Finger& finger : fingers)
        if (finger.id == id) return &finger;
    return nullptr;
}

const InputState::Finger* InputState::FindFinger(int id) const {
    return const_cast<InputState*>(this)->FindFinger(id);
}
