#pragma once
#include <nlohmann/json.hpp>
#include <string>

/// How every file reader of the engine reports a JSON syntax error: the place as
/// "line:column" of the byte where the parser stopped, and the parser's message.
namespace JsonSyntax {
std::string Place(const std::string& text, size_t byte);
std::string Message(const nlohmann::json::parse_error& error);
}  // namespace JsonSyntax
