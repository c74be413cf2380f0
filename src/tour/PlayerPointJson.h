#pragma once
#include <memory>
#include <string>

#include "tour/PlayerPointCount.h"

/// The stored form of the progress record, an indented JSON document:
///
///     {
///       "BusinessPoint": {
///         "Up": {},
///         "Down": {}
///       },
///       "EconomyPoint": {
///         "Up": {},
///         "Down": {}
///       },
///       "BothPoint": {
///         "Light": 2
///       }
///     }
///
/// Members in this order, each map's keys in the dictionary's order with their counts as
/// integers; two spaces per level, "\n" line breaks, an empty map as {} on its name's
/// line, nothing after the last brace. Key text is written as UTF-8 with only '"', '\'
/// and U+0000..U+001F escaped; bytes that are not valid UTF-8 are written as U+FFFD, so
/// any key can be stored. An absent dictionary is written as an empty one.
///
/// Decoding accepts any document of that shape: member order and whitespace are free,
/// missing (or null) maps read as empty, other members are ignored. Anything else (not
/// JSON, a root that is not an object, a map that is not an object, a count that is not
/// an integer within int range) is unreadable.
class PlayerPointJson {
public:
    struct Decoded {
        /// The record; nullptr when the text was unreadable.
        std::shared_ptr<PlayerPointCount> record;
        /// Empty when the text was readable; otherwise what is wrong and where.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static std::string Encode(const PlayerPointCount& record);
    static Decoded Decode(const std::string& text);
};
