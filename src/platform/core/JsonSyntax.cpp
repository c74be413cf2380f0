/*
 * Turns a parser's byte offset into a line and column, trims its message for display, and rejects
 * text that nests too deeply before a document is built from it.
 */
#include "platform/core/JsonSyntax.h"

namespace JsonSyntax {

// `byte` counts from 1 and the loop stops just before it: for "{\n x", byte 4 gives 2:2.
std::string Place(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

std::string Message(const nlohmann::json::parse_error& error) {
    // The parser's text starts "[json.exception.parse_error.101] parse error at line 1, column 2: ".
    std::string message = error.what();
    // Cuts at the first separator only, so later colons in the message survive.
    size_t colon = message.find(": ");
    return "invalid JSON: " + (colon == std::string::npos ? message : message.substr(colon + 2));
}

void CheckNesting(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and expose its
            // brackets to the count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                throw nlohmann::json::parse_error::create(
                    101, i + 1, "arrays and objects nest deeper than " + std::to_string(kMaxDepth) + " levels", nullptr);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace JsonSyntax
