/*
 * Looks a parameter up by exact name; among duplicates the first one wins.
 */
#include "platform/animation/AnimatorController.h"

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}
