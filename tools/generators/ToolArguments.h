#pragma once
#include <map>
#include <string>
#include <vector>

/// The "--name value" options of a generator's command line.
class ToolArguments {
public:
    /// Throws std::invalid_argument for a word that is not "--name" followed by a value,
    /// or for a name outside `known`.
    ToolArguments(int argc, char** argv, const std::vector<std::string>& known);

    bool has(const std::string& name) const { return values_.count(name) > 0; }
    /// The value of an option that must be given; throws std::invalid_argument.
    std::string Required(const std::string& name) const;
    std::string Get(const std::string& name, const std::string& fallback) const;
    int GetInt(const std::string& name, int fallback, int lowest, int highest) const;

private:
    std::map<std::string, std::string> values_;
};
