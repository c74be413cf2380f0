/*
 * Turns script text into ScriptSteps line by line and collects a message for a line that does not
 * parse. ParseFile reads a bounded number of bytes, Parse splits them into lines, and ParseLine
 * strips the comment, reads the action word and lets the reading for that action take the rest. A
 * LineReader is the state of one line: its reads move a position forward, so the order of the
 * calls is the grammar. A bad word throws LineError, which Parse catches for that line alone, so
 * one run reports the problems of the whole script.
 */
#include "ScriptParser.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace {

// Scripts are short; a bound keeps a path to a device or a huge file from being read whole.
constexpr std::streamsize kMaxScriptBytes = 1 << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// A problem on the line being read; carries the message up to the line's caller.
struct LineError {
    std::string message;
};

/// Digits with at most one decimal point, optionally after a minus sign.
bool IsDecimal(const std::string& text, bool allowMinus) {
    // Checks the spelling more strictly than strtod, which would also take exponents, hex and
    // "inf". An empty text, "-" and "." end without a digit and are refused, while "5." and ".5"
    // pass.
    size_t at = allowMinus && !text.empty() && text[0] == '-' ? 1 : 0;
    bool digits = false, point = false;
    for (; at < text.size(); ++at) {
        if (IsDigit(text[at])) digits = true;
        else if (text[at] == '.' && !point) point = true;
        else return false;
    }
    return digits;
}

// Checks the spelling before converting, so strtod needs no end pointer. At the end of a line
// Word() gives an empty word, which fails the same check, so a missing number is reported too.
double Seconds(const std::string& word, const std::string& what) {
    if (!IsDecimal(word, false))
        throw LineError{what + " takes seconds, a decimal number such as 1.5 (not \"" + word + "\")"};
    const double value = std::strtod(word.c_str(), nullptr);
    // The limit itself passes: 3600 is accepted, 3600.1 is not. A number too large for a double
    // becomes infinity in strtod and is refused here as well.
    if (value > ScriptParser::kMaxSeconds)
        throw LineError{what + " takes at most " + std::to_string(static_cast<int>(ScriptParser::kMaxSeconds)) +
                        " seconds"};
    return value;
}

Vector2 Point(const std::string& word) {
    // Splits at the first comma: "960,540" gives "960" and "540". Without a comma y stays empty
    // and fails the check below, and so does the "2,3" left over from "1,2,3".
    const size_t comma = word.find(',');
    const std::string x = comma == std::string::npos ? word : word.substr(0, comma);
    const std::string y = comma == std::string::npos ? "" : word.substr(comma + 1);
    if (!IsDecimal(x, true) || !IsDecimal(y, true))
        throw LineError{"a screen point is x,y in pixels, such as 960,540 (not \"" + word + "\")"};
    const Vector2 point{std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr)};
    if (std::fabs(point.x) > ScriptParser::kMaxCoordinate || std::fabs(point.y) > ScriptParser::kMaxCoordinate)
        throw LineError{"the screen point " + word + " is far off any screen"};
    return point;
}

int Frames(const std::string& word) {
    // At most six digits keep atoi clear of overflow. A word that fails the check counts as 0,
    // which the range test refuses, so "abc", "0" and "3601" all end in the same message.
    bool digits = !word.empty() && word.size() <= 6;
    for (char c : word) digits = digits && IsDigit(c);
    const int frames = digits ? std::atoi(word.c_str()) : 0;
    if (frames < 1 || frames > ScriptParser::kMaxFrames)
        throw LineError{"a drag takes its frames as a whole number from 1 to " + std::to_string(ScriptParser::kMaxFrames) +
                        " (not \"" + word + "\")"};
    return frames;
}

/// The line without its comment: from a '#' outside quotes at the start or after a blank.
std::string WithoutComment(const std::string& line) {
    // Follows the quotes so that a '#' inside them stays: of tap "a # b" # c only the final # c is
    // cut off. A '#' within a word, as in Seat#2, is kept too.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Passes over the escaped character, so that \" does not count as the end of the quotes.
        // This has to agree with the way Quoted() reads escapes.
        if (quoted && c == '\\') ++i;
        else if (c == '"') quoted = !quoted;
        else if (!quoted && c == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

/// Reads one line's words, quoted texts and trailing arguments from left to right.
class LineReader {
public:
    explicit LineReader(std::string line) : line_(std::move(line)) {}

    // Skips the blanks as it looks. Raw() relies on that, since it trims only the end of its text
    // and its callers ask this first.
    bool NextIsQuote() {
        SkipBlanks();
        return at_ < line_.size() && line_[at_] == '"';
    }

    bool AtEnd() {
        SkipBlanks();
        return at_ >= line_.size();
    }

    /// The next run of characters up to a blank; empty at the end of the line.
    std::string Word() {
        SkipBlanks();
        const size_t begin = at_;
        while (at_ < line_.size() && !IsBlank(line_[at_])) ++at_;
        return line_.substr(begin, at_ - begin);
    }

    /// A word that must be one of the choices.
    std::string Choice(const std::string& what, std::initializer_list<const char*> choices) {
        const std::string word = Word();
        // Gathers the alternatives for the message, such as "en or zh", until one matches. With a
        // single choice the method serves as a check for a fixed keyword, as in "wait for scene".
        std::string listed;
        for (const char* choice : choices) {
            if (word == choice) return word;
            listed += (listed.empty() ? "" : " or ") + std::string(choice);
        }
        throw LineError{what + " takes " + listed + (word.empty() ? "" : " (not \"" + word + "\")")};
    }

    /// A path, name or key: a quoted text, or the raw text up to the end of the line.
    std::string Argument(const std::string& what) {
        // Raw text takes the whole rest of the line, so an ExpectEnd() after this can fail only
        // when the argument was quoted.
        return NextIsQuote() ? Quoted(what) : Raw(line_.size(), what);
    }

    /// A path followed by a quoted text: the raw path ends where the quote begins.
    std::string ArgumentBeforeQuote(const std::string& what) {
        if (NextIsQuote()) return Quoted(what);
        // In Overlay/Progress "1 / 15" the path ends before the blank and the reader is left on
        // the quote, ready for Quoted(). With no quote the path takes the rest of the line, and
        // the Quoted() call that follows reports the missing text.
        const size_t quote = line_.find('"', at_);
        return Raw(quote == std::string::npos ? line_.size() : quote, what);
    }

    std::string Quoted(const std::string& what) {
        SkipBlanks();
        if (at_ >= line_.size() || line_[at_] != '"') throw LineError{what + " is written in double quotes"};
        std::string text;
        for (++at_; at_ < line_.size(); ++at_) {
            char c = line_[at_];
            if (c == '"') {
                ++at_;
                return text;
            }
            if (c == '\\') {
                // A backslash at the very end has nothing to escape; leaving the loop reports the
                // missing closing quote.
                if (++at_ >= line_.size()) break;
                c = line_[at_];
                if (c != '"' && c != '\\')
                    throw LineError{"in quotes, \\ comes before \" or \\ only (not \"\\" + std::string(1, c) + "\")"};
            }
            text += c;
        }
        throw LineError{what + " has no closing quote"};
    }

    void ExpectEnd(const std::string& after) {
        if (!AtEnd()) throw LineError{"unexpected \"" + line_.substr(at_) + "\" after " + after};
    }

private:
    void SkipBlanks() {
        while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
    }

    std::string Raw(size_t end, const std::string& what) {
        size_t last = end;
        while (last > at_ && IsBlank(line_[last - 1])) --last;
        std::string text = line_.substr(at_, last - at_);
        // Moves to end rather than last, so the trimmed blanks are consumed as well.
        at_ = end;
        if (text.empty()) throw LineError{what + " is missing"};
        if (text.find('"') != std::string::npos) throw LineError{what + " with a '\"' in it is written in quotes"};
        return text;
    }

    std::string line_;
    size_t at_ = 0;
};

/// The bounds [begin, stop) of the last word of text[0, end); false when there is none.
bool LastWord(const std::string& text, size_t end, size_t& begin, size_t& stop) {
    // Scans backwards over blanks, then over the word. Passing the begin of one call as the end of
    // the next walks the words from right to left.
    stop = end;
    while (stop > 0 && IsBlank(text[stop - 1])) --stop;
    begin = stop;
    while (begin > 0 && !IsBlank(text[begin - 1])) --begin;
    return begin < stop;
}

/// An unquoted "Cabin/Seat for 2" is the path "Cabin/Seat", looked at for 2 seconds.
void SplitLookDuration(ScriptStep& step) {
    size_t secondsBegin, secondsEnd, forBegin, forEnd, pathBegin, pathEnd;
    // Finds all three words before changing the step. In the 16 characters of "Cabin/Seat for 2"
    // they lie at [15, 16), [11, 14) and [0, 10), so seconds becomes 2 and the path is cut to 10
    // characters. Blanks inside the path survive, since only the end of its last word matters.
    if (!LastWord(step.path, step.path.size(), secondsBegin, secondsEnd)) return;
    if (!LastWord(step.path, secondsBegin, forBegin, forEnd)) return;
    if (step.path.compare(forBegin, forEnd - forBegin, "for") != 0) return;
    if (!LastWord(step.path, forBegin, pathBegin, pathEnd)) return;  // the object is named "for …"
    // From here `for` is taken as the keyword, so an object named "Waiting for Rain" is an error
    // unless its path is quoted.
    step.seconds = Seconds(step.path.substr(secondsBegin, secondsEnd - secondsBegin), "look at … for");
    step.path.resize(pathEnd);
}

ScriptStep ParseLook(LineReader& reader) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::LookAt;
    if (reader.Word() != "at") throw LineError{"look is written: look at <path> [for <seconds>]"};
    // Has to be asked before Argument() consumes the quote. A quoted path is taken literally, even
    // with "for 2" inside it, and a duration is read only from what follows the closing quote.
    const bool quoted = reader.NextIsQuote();
    step.path = reader.Argument("the object path");
    if (!quoted) {
        SplitLookDuration(step);
    } else if (!reader.AtEnd()) {
        if (reader.Word() != "for") throw LineError{"after the path, look at takes only: for <seconds>"};
        step.seconds = Seconds(reader.Word(), "look at … for");
        reader.ExpectEnd("the seconds");
    }
    return step;
}

ScriptStep ParseDrag(LineReader& reader) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Drag;
    step.from = Point(reader.Word());
    step.to = Point(reader.Word());
    const std::string frames = reader.Word();
    step.frames = frames.empty() ? ScriptParser::kDefaultDragFrames : Frames(frames);
    reader.ExpectEnd("the frames");
    return step;
}

ScriptStep ParseWait(LineReader& reader) {
    ScriptStep step;
    const std::string word = reader.Word();
    if (word == "for") {
        reader.Choice("wait for", {"scene"});
        step.kind = ScriptStep::Kind::WaitForScene;
        step.name = reader.Argument("the scene name");
        reader.ExpectEnd("the scene name");
    } else {
        step.kind = ScriptStep::Kind::Wait;
        step.seconds = Seconds(word, "wait");
        reader.ExpectEnd("the seconds");
    }
    return step;
}

ScriptStep ParseExpect(LineReader& reader) {
    ScriptStep step;
    const std::string what = reader.Choice("expect", {"text", "scene", "seen"});
    if (what == "text") {
        step.kind = ScriptStep::Kind::ExpectText;
        step.path = reader.ArgumentBeforeQuote("the object path");
        step.text = reader.Quoted("the expected text");
        reader.ExpectEnd("the expected text");
    } else {
        step.kind = what == "scene" ? ScriptStep::Kind::ExpectScene : ScriptStep::Kind::ExpectSeen;
        step.name = reader.Argument(what == "scene" ? "the scene name" : "the hot-spot key");
        reader.ExpectEnd(what == "scene" ? "the scene name" : "the hot-spot key");
    }
    return step;
}

/// Scripts are text: blanks are spaces and tabs, and no other control character may hide
/// in a name.
void CheckCharacters(const std::string& line) {
    for (const char c : line) {
        // Without the cast, the bytes of a UTF-8 name could be negative and would be refused as
        // smaller than 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            static const char* digits = "0123456789abcdef";
            throw LineError{std::string("the line holds a control character (byte 0x") + digits[byte >> 4] +
                            digits[byte & 15] + ")"};
        }
    }
}

std::optional<ScriptStep> ParseLine(const std::string& rawLine) {
    CheckCharacters(rawLine);
    LineReader reader(WithoutComment(rawLine));
    if (reader.AtEnd()) return std::nullopt;
    const std::string action = reader.Word();
    ScriptStep step;
    if (action == "look") {
        step = ParseLook(reader);
    } else if (action == "tap") {
        step.kind = ScriptStep::Kind::Tap;
        step.path = reader.Argument("the object path");
        reader.ExpectEnd("the object path");
    } else if (action == "drag") {
        step = ParseDrag(reader);
    } else if (action == "wait") {
        step = ParseWait(reader);
    } else if (action == "load") {
        reader.Choice("load", {"scene"});
        step.kind = ScriptStep::Kind::LoadScene;
        step.name = reader.Argument("the scene name");
        reader.ExpectEnd("the scene name");
    } else if (action == "mode") {
        step.kind = ScriptStep::Kind::Mode;
        step.headMounted = reader.Choice("mode", {"head-mounted", "hand-held"}) == "head-mounted";
        reader.ExpectEnd("the mode");
    } else if (action == "language") {
        step.kind = ScriptStep::Kind::Language;
        step.english = reader.Choice("language", {"en", "zh"}) == "en";
        reader.ExpectEnd("the language");
    } else if (action == "expect") {
        step = ParseExpect(reader);
    } else {
        throw LineError{"unknown action \"" + action + "\" (look at, tap, drag, wait, load scene, mode, language, expect)"};
    }
    return step;
}

}  // namespace

ScriptParser::Result ScriptParser::Parse(const std::string& text, const std::string& file) {
    Result result;
    result.script.file = file;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline removes only the "\n"; a '\r' left at the end would be refused by
        // CheckCharacters.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            if (std::optional<ScriptStep> step = ParseLine(line)) {
                step->line = number;
                result.script.steps.push_back(std::move(*step));
            }
        } catch (const LineError& error) {
            result.errors.push_back(file + ":" + std::to_string(number) + ": " + error.message);
        }
    }
    // Added only when no line failed, since failed lines have already explained themselves. Steps
    // from good lines stay in the result beside the errors, so a caller has to ask ok() before
    // using the script.
    if (result.ok() && result.script.steps.empty()) result.errors.push_back(file + ": the script has no actions");
    return result;
}

ScriptParser::Result ScriptParser::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Asks for one byte more than the limit, so a file of exactly 1048576 bytes can be told from a
    // longer one.
    std::string text(static_cast<size_t>(kMaxScriptBytes) + 1, '\0');
    if (in) in.read(text.data(), kMaxScriptBytes + 1);
    // A file shorter than the buffer sets fail and eof together, which is the normal case. Fail
    // without eof means that opening or reading went wrong.
    if (!in && !in.eof()) {
        Result result;
        result.script.file = path;
        result.errors.push_back(path + ": the script cannot be read");
        return result;
    }
    // Cuts off the unread zeros, which would otherwise make each file look too long.
    text.resize(static_cast<size_t>(in.gcount()));
    if (static_cast<std::streamsize>(text.size()) > kMaxScriptBytes) {
        Result result;
        result.script.file = path;
        result.errors.push_back(path + ": a script is at most 1 MiB");
        return result;
    }
    return Parse(text, path);
}
