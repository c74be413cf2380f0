#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

/// Thrown by EaseCurve::Send when no easing function carries the requested name.
class EaseNotFound : public std::invalid_argument {
public:
    explicit EaseNotFound(std::string_view name)
        : std::invalid_argument("no easing function named \"" + std::string(name) + "\""), name_(name) {}

    /// The name that was asked for, exactly as given.
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
