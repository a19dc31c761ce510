/*
 * Splits the bytes of a file descriptor into lines through one buffer that lives across calls.
 * Each pass of Next first tries to answer from the buffer and only then polls and reads, so
 * several lines arriving in one chunk come out one per call without another read. A partial line
 * stays buffered over a Timeout, and after the end of input the remaining lines are handed out
 * before End.
 */
#include "hosts/headless/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace hosts {

bool LineReader::TakeLine(std::string& line) {
    size_t newline = buffer_.find('\n');
    if (newline == std::string::npos) {
        if (!end_ || buffer_.empty()) return false;
        newline = buffer_.size();
    }
    line.assign(buffer_, 0, newline);
    // For a last line without a break, newline + 1 is one past the size; erase clamps it and
    // empties the buffer.
    buffer_.erase(0, newline + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

LineReader::Status LineReader::Next(std::string& line, int timeoutMs) {
    for (;;) {
        if (discarding_) {
            size_t newline = buffer_.find('\n');
            if (newline != std::string::npos || end_) {
                buffer_.erase(0, newline == std::string::npos ? buffer_.size() : newline + 1);
                discarding_ = false;
                return Status::TooLong;
            }
            // The flag outlives the call, so an overlong line is dropped chunk by chunk and the
            // buffer stays small.
            buffer_.clear();
        }
        size_t newline = buffer_.find('\n');
        if (newline != std::string::npos && newline > kMaxLine) {
            buffer_.erase(0, newline + 1);
            return Status::TooLong;
        }
        if (newline == std::string::npos && buffer_.size() > kMaxLine) {
            discarding_ = true;
            continue;
        }
        if (TakeLine(line)) return Status::Line;
        if (end_) return Status::End;
        pollfd fd{fd_, POLLIN, 0};
        int ready = ::poll(&fd, 1, timeoutMs);
        if (ready < 0) return errno == EINTR ? Status::Interrupted : Status::End;
        if (ready == 0) return Status::Timeout;
        char chunk[65536];
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) return Status::Interrupted;
            if (errno == EAGAIN) continue;
            end_ = true;
        } else if (n == 0) {
            end_ = true;
        } else {
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        // With a time limit, one read is all this call may wait for; the caller runs its frame and asks
        // again.
        if (timeoutMs >= 0 && buffer_.find('\n') == std::string::npos && !end_) return Status::Timeout;
    }
}

}  // namespace hosts
