#pragma once
// The debug log: plain lines to stderr, an optional log file readable by the user only, and a ring of recent
// lines that tests and the automation protocol read back. Secrets must never be passed here; lines that carry
// personal data (answers, positions, channel texts) go at Debug, which the host keeps out of the file unless
// it is asked for.

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are kept in the ring and the file but not printed to stderr.
    static void SetConsoleLevel(LogLevel level);
    // Lines below this level are kept in the ring but not written to the log file (Debug by default).
    static void SetFileLevel(LogLevel level);
    // Opens (or creates, mode 0600) the log file; returns false with a warning when it cannot.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    static std::vector<LogLine> Recent(size_t max = 200);
    static bool Contains(std::string_view fragment);
    static void ClearRecent();

private:
    static constexpr size_t kRingSize = 1000;
};

}  // namespace engine
