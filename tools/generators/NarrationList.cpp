/*
 * Turns the narration JSON into clips, one for each entry, in a single pass. The first bad entry
 * throws, so a caller gets the whole list or nothing. The ordered JSON type keeps the clips in the
 * order in which the keys are written.
 */
#include "NarrationList.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters where char is signed: std::isalnum is undefined for negative values, which
    // bytes of UTF-8 text would give.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

std::vector<NarrationList::Clip> NarrationList::Parse(const std::string& json) {
    using Json = nlohmann::ordered_json;
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::parse_error& error) {
        throw std::invalid_argument(std::string("the narration list is not JSON: ") + error.what());
    }
    if (!document.is_object()) throw std::invalid_argument("the narration list is a JSON object of clips by key");
    std::vector<Clip> clips;
    for (const auto& [key, entry] : document.items()) {
        if (!IsPlainName(key))
            throw std::invalid_argument("narration \"" + key + "\": a key is letters, digits, '_' and '-'");
        Clip clip{key, {}};
        for (const char* language : {"en", "zh"}) {
            // The tests run from left to right, so get is reached only for a string; on another
            // type it would throw the JSON library's own exception instead of
            // std::invalid_argument.
            if (!entry.is_object() || !entry.contains(language) || !entry[language].is_string() ||
                entry[language].get<std::string>().empty())
                throw std::invalid_argument("narration \"" + key + "\": the text \"" + language + "\" is missing");
            clip.texts[language] = entry[language].get<std::string>();
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}
