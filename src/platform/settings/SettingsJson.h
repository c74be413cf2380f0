#pragma once
#include <string>

#include "platform/settings/SettingsValues.h"

/// The on-disk form of a settings store, a UTF-8 JSON document:
///
///     {"version": 1, "values": {"volume": {"int": 5}, "language": {"string": "zh"}}}
///
/// Every value is an object with exactly one member, "int" (an integer that fits an int)
/// or "string". Keys and strings are stored as given, without escaping non-ASCII text.
class SettingsJson {
public:
    static constexpr int kVersion = 1;

    struct Decoded {
        SettingsValues values;
        /// Empty when the text was a valid document; otherwise what is wrong and where.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static std::string Encode(const SettingsValues& values);
    static Decoded Decode(const std::string& text);
};
