/*
 * Keeps log lines in a process-wide capture and optionally echoes them to the console. The level
 * functions funnel into Write, and the query functions scan the same capture. One mutex guards
 * both the capture and the echo flag; it is not recursive, so code that holds it must not call
 * back into a locking function.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
const char* LevelTag(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "info";
        case Log::Level::Warning: return "warning";
        case Log::Level::Error: return "error";
    }
    return "?";
}
}  // namespace

// A function-local static is built on first use, so logging works even during static
// initialisation elsewhere.
std::mutex& Log::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Log::Line>& Log::Captured() {
    static std::vector<Line> lines;
    return lines;
}

bool& Log::Echo() {
    static bool echo = true;
    return echo;
}

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

void Log::Write(Level level, const std::string& text) {
    std::lock_guard lock(Mutex());
    // The capture is bounded so that a long headless run cannot grow it without end.
    constexpr size_t kMaxCaptured = 100000;
    auto& lines = Captured();
    // Drops the oldest half at once, so the costly shift is rare: at 100000 lines, 50000 go and
    // the new line makes 50001.
    if (lines.size() >= kMaxCaptured) lines.erase(lines.begin(), lines.begin() + kMaxCaptured / 2);
    lines.push_back({level, text});
    if (Echo()) std::fprintf(level == Level::Info ? stdout : stderr, "[%s] %s\n", LevelTag(level), text.c_str());
}

// Returns a copy made under the lock, which later writes cannot change.
std::vector<Log::Line> Log::Lines() {
    std::lock_guard lock(Mutex());
    return Captured();
}

std::vector<std::string> Log::Texts(Level level) {
    std::lock_guard lock(Mutex());
    std::vector<std::string> texts;
    for (const auto& line : Captured())
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool Log::Contains(const std::string& fragment) {
    std::lock_guard lock(Mutex());
    for (const auto& line : Captured())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    std::lock_guard lock(Mutex());
    Captured().clear();
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(Mutex());
    Echo() = echo;
}
