/*
 * Derives each frame's input by comparing the state after the source's poll with a copy from
 * before it. ReadFrame runs this at the input step, and the getters serve the stored results until
 * the next one. Buttons are compared through held_ instead of the raw state, because a finger can
 * also hold button 0.
 */
#include "platform/input/InputService.h"

#include <algorithm>
#include <iterator>

#include "platform/input/ScriptedInput.h"

namespace {
// A lift is tested first and so wins over movement: a finger that moved and lifted in one frame is
// Ended, with the movement still in its delta.
TouchPhase PhaseOf(const InputState::Finger& finger, const InputState::Finger* previous) {
    if (finger.lifted) return finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (!previous) return TouchPhase::Began;
    return finger.position != previous->position ? TouchPhase::Moved : TouchPhase::Stationary;
}

std::set<KeyCode> Missing(const std::set<KeyCode>& from, const std::set<KeyCode>& in) {
    std::set<KeyCode> missing;
    // set_difference needs sorted input, which std::set provides. From {R, F} and {F} it leaves
    // {R}.
    std::ranges::set_difference(from, in, std::inserter(missing, missing.end()));
    return missing;
}
}  // namespace

InputService::InputService(Runtime&) : source_(std::make_unique<ScriptedInput>()) {}

void InputService::OnFrameStep(FrameStep step) {
    if (step == FrameStep::Input) ReadFrame();
}

void InputService::SetSource(std::unique_ptr<InputSource> source) {
    // Null falls back to an empty script, so ReadFrame can call source_ without a check.
    source_ = source ? std::move(source) : std::make_unique<ScriptedInput>();
    state_ = InputState{};
}

void InputService::ReadFrame() {
    const InputState before = state_;
    source_->Poll(state_);
    UpdateButtonsAndPointer(before);
    UpdateTouches(before);
    UpdateKeys(before);
    gyro_.sensorAttitude_ = state_.attitude;
    // Comes last, because the touch and pointer updates still need the lifted fingers for their
    // final phase and position.
    DropLiftedFingers();
}

void InputService::UpdateButtonsAndPointer(const InputState& before) {
    std::array<bool, InputState::kPointerButtons> held = state_.buttons;
    // Copied only on a change, so a resting mouse does not pull the pointer back from where a
    // finger left it.
    if (state_.pointer != before.pointer) pointer_ = state_.pointer;

    // A finger that joins others does not become primary, even after the first one lifts; the
    // screen has to be empty first.
    if (touchesDrivePointer && !primaryFinger_ && before.fingers.empty() && !state_.fingers.empty())
        primaryFinger_ = state_.fingers.front().id;
    if (primaryFinger_) {
        if (const InputState::Finger* finger = state_.FindFinger(*primaryFinger_)) {
            // A lifted finger no longer holds the button but still places the pointer one last
            // time. If the mouse holds button 0 as well, it stays held and no release is reported.
            held[0] = held[0] || !finger->lifted;
            pointer_ = finger->position;
        }
    }

    for (int button = 0; button < InputState::kPointerButtons; ++button) {
        down_[button] = held[button] && !held_[button];
        up_[button] = !held[button] && held_[button];
    }
    held_ = held;
}

void InputService::UpdateTouches(const InputState& before) {
    touches_.clear();
    for (const InputState::Finger& finger : state_.fingers) {
        const InputState::Finger* previous = before.FindFinger(finger.id);
        Vector2 delta = previous ? finger.position - previous->position : Vector2::zero();
        touches_.push_back({finger.id, finger.position, delta, PhaseOf(finger, previous)});
    }
}

void InputService::UpdateKeys(const InputState& before) {
    keysHeld_ = state_.keys;
    keysDown_ = Missing(state_.keys, before.keys);
    keysUp_ = Missing(before.keys, state_.keys);
}

void InputService::DropLiftedFingers() {
    // Clearing the primary finger lets the next touch on an empty screen drive the pointer.
    if (primaryFinger_) {
        const InputState::Finger* primary = state_.FindFinger(*primaryFinger_);
        if (!primary || primary->lifted) primaryFinger_.reset();
    }
    std::erase_if(state_.fingers, [](const InputState::Finger& finger) { return finger.lifted; });
}

bool InputService::ButtonDown(int button) const { return InputState::IsPointerButton(button) && down_[button]; }
bool InputService::ButtonHeld(int button) const { return InputState::IsPointerButton(button) && held_[button]; }
bool InputService::ButtonUp(int button) const { return InputState::IsPointerButton(button) && up_[button]; }
