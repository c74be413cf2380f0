/*
 * Writes a step back as a line of script, which ScriptRunner shows in its transcript and failure
 * messages. ToString picks the wording by kind, and the helpers quote names and format numbers so
 * that ScriptParser would read the same values again. Changes to the parser's quoting or number
 * rules therefore have to be matched here.
 */
#include "ScriptStep.h"

#include <array>
#include <charconv>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

/// Whether `text` holds `word` as a blank-separated word.
bool HasWord(const std::string& text, const std::string& word) {
    // Tests each occurrence for blanks or text ends on both sides: "Gate for 2" matches, "forum"
    // does not.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || IsBlank(text[at - 1]);
        const bool ends = at + word.size() == text.size() || IsBlank(text[at + word.size()]);
        if (starts && ends) return true;
    }
    return false;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// A path, name or key as written in a script: as it is where that reads back the same.
std::string Argument(const std::string& text, bool forIsSpecial = false) {
    // Raw reading would trim outer blanks, refuse quotes and could cut at a '#', so such texts are
    // quoted. For look at, "Gate for 2" is quoted too, or it would read as a duration.
    const bool plain = !text.empty() && !IsBlank(text.front()) && !IsBlank(text.back()) &&
                       text.find_first_of("\"#\\") == std::string::npos && !(forIsSpecial && HasWord(text, "for"));
    return plain ? text : Quoted(text);
}

/// The shortest decimal that reads back as the same number (never an exponent).
template <class Number>
std::string Decimal(Number value) {
    // Large enough for any finite double in fixed notation, which needs fewer than 330 characters.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

std::string Point(Vector2 point) { return Decimal(point.x) + "," + Decimal(point.y); }

}  // namespace

std::string ScriptStep::ToString() const {
    switch (kind) {
        case Kind::LookAt:
            return "look at " + Argument(path, true) + (seconds >= 0 ? " for " + Decimal(seconds) : "");
        case Kind::Tap: return "tap " + Argument(path);
        // The frames are written even when the script left them to the default of 30.
        case Kind::Drag: return "drag " + Point(from) + " " + Point(to) + " " + std::to_string(frames);
        case Kind::Wait: return "wait " + Decimal(seconds);
        case Kind::WaitForScene: return "wait for scene " + Argument(name);
        case Kind::LoadScene: return "load scene " + Argument(name);
        case Kind::Mode: return std::string("mode ") + (headMounted ? "head-mounted" : "hand-held");
        case Kind::Language: return std::string("language ") + (english ? "en" : "zh");
        case Kind::ExpectText: return "expect text " + Argument(path) + " " + Quoted(text);
        case Kind::ExpectScene: return "expect scene " + Argument(name);
        case Kind::ExpectSeen: return "expect seen " + Argument(name);
    }
    return "";
}
