/*
 * Turns value and argument kinds into words for messages. The results are string literals, so
 * callers may keep the pointers and must not free them.
 */
#include "platform/core/ValueKind.h"

#include "platform/core/EventArgument.h"

const char* ValueKindName(ValueKind kind) {
    // Without a default case, compilers can warn when an enumerator is added and not handled here.
    // The return after the switch covers a number outside the enumeration.
    switch (kind) {
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Double: return "double";
        case ValueKind::String: return "string";
        case ValueKind::Enum: return "enum";
        case ValueKind::FloatArray: return "float array";
        case ValueKind::List: return "list";
        case ValueKind::Map: return "map";
        case ValueKind::Compound: return "compound";
        case ValueKind::ObjectRef: return "object reference";
        case ValueKind::EventList: return "event list";
        case ValueKind::Other: return "other";
    }
    return "other";
}

// These texts carry their article, so they fit into a sentence as they are, unlike those of
// ValueKindName.
const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "no argument";
        case ArgumentKind::Int: return "an int";
        case ArgumentKind::Float: return "a float";
        case ArgumentKind::String: return "a string";
        case ArgumentKind::Bool: return "a bool";
        case ArgumentKind::Object: return "an object reference";
    }
    return "?";
}
