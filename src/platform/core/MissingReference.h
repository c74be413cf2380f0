#pragma once
#include <stdexcept>
#include <string>

/// Thrown when code uses a reference that is empty or whose target was destroyed.
/// The runtime catches it around every hook, routine step and event-list call, logs it
/// and goes on, so one missing reference costs one behaviour.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};
