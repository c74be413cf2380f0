#pragma once
#include <string>
#include <utility>
#include <vector>

/// How a transition condition tests its parameter against the threshold.
/// If / IfNot test a bool (If also a trigger), Greater / Less a float or an int,
/// Equals / NotEqual an int.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

inline const std::vector<std::pair<std::string, int>>& AnimatorConditionModeNames() {
    static const std::vector<std::pair<std::string, int>> names{{"If", 1},   {"IfNot", 2},  {"Greater", 3},
                                                                {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}};
    return names;
}
