#pragma once
#include <map>
#include <string>
#include <vector>

/// One UI sprite to draw in every language: its texts, size and look.
struct SpriteEntry {
    enum class Style { Button, Panel, Label };

    std::string name;
    std::map<std::string, std::string> texts;  // by language: "zh", "en"
    int width = 0;
    int height = 0;
    Style style = Style::Button;

    static constexpr const char* kLanguages[] = {"zh", "en"};

    /// The entries of a sprite list: {"name": {"zh": …, "en": …, "w": px, "h": px,
    /// "style": "button|panel|label"}}. Throws std::invalid_argument naming the entry at
    /// fault: a name that is not a plain file name, a missing text, a size outside
    /// 8..2048, an unknown style.
    static std::vector<SpriteEntry> ParseList(const std::string& json);
};
