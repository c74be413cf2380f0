#pragma once
#include <map>
#include <string>
#include <vector>

/// The narration texts by clip key and language: {"key": {"en": "…", "zh": "…"}}.
struct NarrationList {
    struct Clip {
        std::string key;
        std::map<std::string, std::string> texts;  // "en", "zh"
    };

    /// Throws std::invalid_argument naming the entry at fault: a key that is not a plain
    /// file name, or a missing or empty text.
    static std::vector<Clip> Parse(const std::string& json);
};
