#pragma once
#include <string>

#include "platform/animation/AnimatorConditionMode.h"

/// One test of a transition: a parameter (by its index in the controller) against a
/// threshold.
struct AnimatorCondition {
    std::string parameter;
    int parameterIndex = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};
