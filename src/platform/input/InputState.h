#pragma once
#include <array>
#include <set>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

/// What is held down right now: the raw state an input source keeps up to date and from
/// which the input service derives each frame's presses, releases and touch phases.
struct InputState {
    static constexpr int kPointerButtons = 3;

    struct Finger {
        int id = 0;
        Vector2 position;
        /// Lifted in this frame (ended, or canceled when `canceled`); the input service
        /// reports it once more and then removes it.
        bool lifted = false;
        bool canceled = false;
    };

    std::array<bool, kPointerButtons> buttons{};
    Vector2 pointer;
    /// In the order the fingers touched down.
    std::vector<Finger> fingers;
    Quaternion attitude;
    std::set<KeyCode> keys;

    InputState();
    Finger* FindFinger(int id);
    const Finger* FindFinger(int id) const;
    static bool IsPointerButton(int button) { return button >= 0 && button < kPointerButtons; }
};
