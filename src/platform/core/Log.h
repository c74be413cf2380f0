#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

/// The engine's log: info, warning and error lines, written to the console and kept in
/// a capture that tests read. Lines are stored exactly as given.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(Level level, const std::string& text);

    /// Every line written since the last Clear().
    static std::vector<Line> Lines();
    static std::vector<std::string> Texts(Level level);
    static bool Contains(const std::string& fragment);
    static void Clear();

    /// Console echo on or off (tests switch it off to keep their output readable).
    static void SetEcho(bool echo);

private:
    static std::mutex& Mutex();
    static std::vector<Line>& Captured();
    static bool& Echo();
};
