#pragma once
#include <vector>

#include "platform/animation/AnimatorCondition.h"

/// A way out of a state (or out of any state): it fires when all its conditions hold
/// and, with an exit time, once the state's normalized time has reached `exitTime`.
/// Switches are instant; `duration` is kept for the data but not blended over.
struct AnimatorStateTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    /// For transitions from any state: whether it may fire while its destination plays.
    bool canTransitionToSelf = true;
};
