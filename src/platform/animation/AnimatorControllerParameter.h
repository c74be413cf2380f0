#pragma once
#include <string>

#include "platform/animation/AnimatorControllerParameterType.h"

/// One named parameter of a controller with its kind and the value an animator starts
/// with (the default of the parameter's kind; a trigger starts unset unless defaultBool).
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};
