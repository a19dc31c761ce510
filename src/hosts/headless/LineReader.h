#pragma once
// Reads request lines from a file descriptor without blocking the frame loop: Next waits at most a given time
// for one complete line. A line longer than kMaxLine is dropped up to its end and reported as TooLong.

#include <string>

namespace hosts {

class LineReader {
public:
    static constexpr size_t kMaxLine = 16 << 20;

    enum class Status { Line, Timeout, TooLong, End, Interrupted };

    explicit LineReader(int fd) : fd_(fd) {}

    // `timeoutMs` < 0 waits until a line, the end of input or a signal. A trailing "\r" is removed; a last
    // line without a line break still counts.
    Status Next(std::string& line, int timeoutMs);

private:
    bool TakeLine(std::string& line);

    int fd_;
    std::string buffer_;
    bool end_ = false;
    bool discarding_ = false;  // inside a line that was too long
};

}  // namespace hosts
