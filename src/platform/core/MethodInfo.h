#pragma once
#include <functional>
#include <string>

#include "platform/core/EventArgument.h"

class Object;

/// A method that event lists can bind by name. Calls dispatch virtually.
struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    /// The reflected type that a bound object argument must be (for Object arguments).
    std::string argumentTypeName;
    std::function<void(Object& target, const EventArgument& argument)> invoke;
    /// The string argument names a scene of the scene list (checked where loads know it).
    bool namesScene = false;
};
