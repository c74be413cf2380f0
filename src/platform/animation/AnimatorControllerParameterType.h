#pragma once
#include <string>
#include <utility>
#include <vector>

/// The kind of a controller parameter, numbered as scene data stores it.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

/// The enumerators by name, for the registry and the controller reader.
inline const std::vector<std::pair<std::string, int>>& AnimatorControllerParameterTypeNames() {
    static const std::vector<std::pair<std::string, int>> names{{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}};
    return names;
}

inline const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "unknown kind";
}
