#pragma once
#include <string>
#include <vector>

#include "ScriptStep.h"

/// A parsed tour script: the file it came from (named in every message about it) and its
/// steps in order.
struct Script {
    std::string file;
    std::vector<ScriptStep> steps;
};
