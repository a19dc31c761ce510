/*
 * Keeps one process-wide log state and sends each line to up to three places: a bounded ring in
 * memory, stderr and an open file. Write puts the line in the ring whatever its level, then checks
 * it against a separate threshold for each of the other two. Opening and closing a file only swap
 * the descriptor that Write looks at.
 */
#include "engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> ring;
    LogLevel consoleLevel = LogLevel::Warning;
    LogLevel fileLevel = LogLevel::Debug;
    int fd = -1;
};

LogState& State() {
    // Built on first use, so a line logged while other static objects are still being constructed
    // finds a ready state.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "";
        case LogLevel::Warning:
            return "Warning: ";
        case LogLevel::Error:
            return "Error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    s.ring.push_back({level, std::string(text)});
    if (s.ring.size() > kRingSize) s.ring.pop_front();
    std::string line = std::string(Prefix(level)) + std::string(text) + "\n";
    if (level >= s.consoleLevel) std::cerr << line;
    if (s.fd >= 0 && level >= s.fileLevel) {
        // A failed log write must never take the app down; the console line above is the fallback.
        [[maybe_unused]] auto written = ::write(s.fd, line.data(), line.size());
    }
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetFileLevel(LogLevel level) { State().fileLevel = level; }

bool Log::OpenFile(const std::string& path) {
    // The previous file is closed before the new one is tried, so a failed open leaves logging
    // without a file.
    CloseFile();
    // A link planted in the log's place would send the lines wherever it points.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Warning("Cannot open log file " + path);
        return false;
    }
    ::fchmod(fd, 0600);
    State().fd = fd;
    return true;
}

void Log::CloseFile() {
    auto& s = State();
    if (s.fd >= 0) ::close(s.fd);
    // With -1 here Write skips the file and a second close does nothing.
    s.fd = -1;
}

std::vector<LogLine> Log::Recent(size_t max) {
    auto& ring = State().ring;
    // With 1000 lines and max 200 the copy starts at 800; with fewer lines than max it starts at
    // 0. The result runs from oldest to newest.
    size_t from = ring.size() > max ? ring.size() - max : 0;
    return {ring.begin() + static_cast<long>(from), ring.end()};
}

bool Log::Contains(std::string_view fragment) {
    for (auto& line : State().ring)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::ClearRecent() { State().ring.clear(); }

}  // namespace engine
