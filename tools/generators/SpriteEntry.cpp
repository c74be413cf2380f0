/*
 * Reads the sprite list into SpriteEntry values in the order in which it is written. ParseList
 * checks an entry's name, texts, sizes and style in turn, storing each value only after its check.
 * Faults in an entry go through Fail, which throws, so the first one ends the parse and no partial
 * list is returned.
 */
#include "SpriteEntry.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// Never returning lets callers go on without a check, and lets StyleOf end in this call without a
// return value.
[[noreturn]] void Fail(const std::string& name, const std::string& message) {
    throw std::invalid_argument("sprite \"" + name + "\": " + message);
}

bool IsPlainName(const std::string& name) {
    // Dots and slashes fail the test below, so a name such as "../a" cannot lead to another
    // folder.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

int SizeOf(const Json& entry, const char* key, const std::string& name) {
    // A number written as 64.0 is a float to the parser and is refused.
    if (!entry.contains(key) || !entry[key].is_number_integer()) Fail(name, std::string("\"") + key + "\" is a whole number of pixels");
    const int size = entry[key].get<int>();
    // Both limits are allowed: 8 and 2048 pass, 7 and 2049 do not.
    if (size < 8 || size > 2048) Fail(name, std::string("\"") + key + "\" is outside 8 to 2048");
    return size;
}

SpriteEntry::Style StyleOf(const Json& entry, const std::string& name) {
    // A missing style counts as "button".
    const std::string style = entry.value("style", "button");
    if (style == "button") return SpriteEntry::Style::Button;
    if (style == "panel") return SpriteEntry::Style::Panel;
    if (style == "label") return SpriteEntry::Style::Label;
    Fail(name, "unknown style \"" + style + "\" (button, panel, label)");
}

}  // namespace

std::vector<SpriteEntry> SpriteEntry::ParseList(const std::string& json) {
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::parse_error& error) {
        throw std::invalid_argument(std::string("the sprite list is not JSON: ") + error.what());
    }
    if (!document.is_object()) throw std::invalid_argument("the sprite list is a JSON object of sprites by name");
    std::vector<SpriteEntry> sprites;
    for (const auto& [name, entry] : document.items()) {
        if (!IsPlainName(name)) Fail(name, "a name is letters, digits, '_' and '-' (it becomes a file name)");
        // Tested before the fields, so a number or an array is reported as such and not as a
        // missing text.
        if (!entry.is_object()) Fail(name, "an entry is an object");
        SpriteEntry sprite;
        sprite.name = name;
        // Adding a language to kLanguages makes its text required in every entry.
        for (const char* language : kLanguages) {
            if (!entry.contains(language) || !entry[language].is_string() || entry[language].get<std::string>().empty())
                Fail(name, std::string("the text \"") + language + "\" is missing");
            sprite.texts[language] = entry[language].get<std::string>();
        }
        sprite.width = SizeOf(entry, "w", name);
        sprite.height = SizeOf(entry, "h", name);
        sprite.style = StyleOf(entry, name);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}
