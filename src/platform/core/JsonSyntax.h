#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

/// How every file reader of the engine reports a JSON syntax error: the place as
/// "line:column" of the byte where the parser stopped, and the parser's message.
namespace JsonSyntax {
std::string Place(const std::string& text, size_t byte);
std::string Message(const nlohmann::json::parse_error& error);

/// How deep arrays and objects may nest. The shipped files nest about ten levels; the
/// bound keeps the code that walks a document recursively (copies, dumps, the readers)
/// within its stack.
constexpr int kMaxDepth = 128;
/// Throws a parse_error at the first bracket that opens level kMaxDepth + 1.
void CheckNesting(const std::string& text);

namespace detail {
/// Builds the document like the library's own parser, but reports a number too large
/// for a double ("1e400") as a parse_error at its byte instead of an out_of_range
/// without a place, so readers that handle syntax errors handle it too.
template <class Json>
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit DocumentBuilder(Json& document) : nlohmann::detail::json_sax_dom_parser<Json>(document, true) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error) {
        if constexpr (std::is_base_of_v<nlohmann::json::parse_error, Exception>) throw error;
        // The library's text starts "[json.exception.out_of_range.406] ".
        const std::string text = error.what();
        const size_t tag = text.find("] ");
        throw nlohmann::json::parse_error::create(101, position, tag == std::string::npos ? text : text.substr(tag + 2),
                                                  nullptr);
    }
};
}  // namespace detail

/// Parses a whole document; every malformed text throws nlohmann::json::parse_error.
template <class Json>
Json Parse(const std::string& text) {
    CheckNesting(text);
    Json document;
    detail::DocumentBuilder<Json> builder(document);
    Json::sax_parse(text, &builder);
    return document;
}
}  // namespace JsonSyntax
