#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorStateTransition.h"

/// A state machine of a controller: its states, the state an animator starts in and the
/// transitions that leave whatever state plays ("Any State").
struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    /// The index of the state named `name` or "Layer.State"; -1 when there is none.
    int FindState(const std::string& stateName) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == stateName || states[i].fullPath == stateName) return static_cast<int>(i);
        return -1;
    }
};
