/*
 * Turns the command line into a map from option name to value, once, in the constructor; the
 * getters then only look names up in it. Unknown or unpaired words therefore fail at construction,
 * while a missing required option or a malformed number fails when it is asked for.
 */
#include "ToolArguments.h"

#include <algorithm>
#include <stdexcept>

ToolArguments::ToolArguments(int argc, char** argv, const std::vector<std::string>& known) {
    for (int i = 1; i < argc; i += 2) {
        const std::string word = argv[i];
        if (word.rfind("--", 0) != 0 || i + 1 >= argc)
            throw std::invalid_argument("expected \"--name value\", found \"" + word + "\"");
        const std::string name = word.substr(2);
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw std::invalid_argument("unknown option \"" + word + "\"");
        // A repeated option keeps its last value.
        values_[name] = argv[i + 1];
    }
}

std::string ToolArguments::Required(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw std::invalid_argument("the option --" + name + " is required");
    return it->second;
}

std::string ToolArguments::Get(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

int ToolArguments::GetInt(const std::string& name, int fallback, int lowest, int highest) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(it->second, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The number must use up the whole text: "12x" parses as 12 but consumes 2 of 3 characters, so
    // it is refused.
    if (used != it->second.size() || value < lowest || value > highest)
        throw std::invalid_argument("--" + name + " takes a whole number from " + std::to_string(lowest) + " to " +
                                    std::to_string(highest));
    return value;
}
