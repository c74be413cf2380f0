/*
 * Converts settings to and from a versioned JSON document in which each value is wrapped in an
 * object naming its type. Decoding checks the outer shape first, then each entry, and returns
 * either all the values or an error text with none.
 */
#include "platform/settings/SettingsJson.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/JsonSyntax.h"

using nlohmann::json;

namespace {
// The inner pair becomes a one-member object, so 5 is written as {"int": 5}.
json EncodeValue(const SettingsValues::Value& value) {
    if (const int* number = std::get_if<int>(&value)) return json{{"int", *number}};
    return json{{"string", std::get<std::string>(value)}};
}

// Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64 would turn into -1
// and pass. 2147483648 is refused, and so is 4.0, which is not an integer.
bool FitsInt(const json& number) {
    if (!number.is_number_integer()) return false;
    if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    auto signedValue = number.get<std::int64_t>();
    return signedValue >= INT_MIN && signedValue <= INT_MAX;
}

// Exactly one member is allowed, so {"int": 1, "string": "a"} is refused, as is an integer outside
// int's range.
std::optional<SettingsValues::Value> DecodeValue(const json& value) {
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    if (auto number = value.find("int"); number != value.end() && FitsInt(*number)) return number->get<int>();
    if (auto text = value.find("string"); text != value.end() && text->is_string()) return text->get<std::string>();
    return std::nullopt;
}

// Returns an empty string when the shape is right; Decode relies on that before it looks up
// "values".
std::string DescribeShapeError(const json& document) {
    if (!document.is_object()) return "the document is not a JSON object";
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || *version != SettingsJson::kVersion)
        return "/version: expected " + std::to_string(SettingsJson::kVersion);
    auto values = document.find("values");
    if (values == document.end() || !values->is_object()) return "/values: expected an object";
    return "";
}
}  // namespace

std::string SettingsJson::Encode(const SettingsValues& values) {
    // Starts as an explicit object because a default json is null, which Decode would refuse for
    // an empty store.
    json encodedValues = json::object();
    for (const auto& [key, value] : values.Entries()) encodedValues[key] = EncodeValue(value);
    json document{{"version", kVersion}, {"values", std::move(encodedValues)}};
    // Invalid UTF-8 handed in by a caller is written with replacement characters rather
    // than failing the whole write.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

SettingsJson::Decoded SettingsJson::Decode(const std::string& text) {
    json document;
    try {
        document = JsonSyntax::Parse<json>(text);
    } catch (const json::parse_error& error) {
        return {{}, "parse error at byte " + std::to_string(error.byte) + ": " + error.what()};
    }
    if (auto shapeError = DescribeShapeError(document); !shapeError.empty()) return {{}, shapeError};

    // One bad entry rejects the whole document, and FileSettings then moves the file aside rather
    // than load part of it.
    SettingsValues::Map entries;
    for (const auto& [key, value] : document["values"].items()) {
        auto decoded = DecodeValue(value);
        if (!decoded)
            return {{}, "key \"" + key + "\" has " + value.dump(-1, ' ', false, json::error_handler_t::replace) +
                            ", expected {\"int\": <integer>} or {\"string\": <text>}"};
        entries.emplace(key, std::move(*decoded));
    }
    return {SettingsValues(std::move(entries)), ""};
}
