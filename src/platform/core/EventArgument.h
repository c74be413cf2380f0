#pragma once
#include <string>
#include <variant>

#include "platform/core/Ref.h"

/// The one fixed argument an event-list entry may carry.
using EventArgument = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

/// The argument kinds a bindable method may take, in the order of EventArgument.
enum class ArgumentKind { None, Int, Float, String, Bool, Object };

inline ArgumentKind KindOf(const EventArgument& argument) { return static_cast<ArgumentKind>(argument.index()); }
const char* ArgumentKindName(ArgumentKind kind);
