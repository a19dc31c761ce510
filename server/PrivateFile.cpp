/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, and
 * reads a file whole. On a reported failure the target keeps its earlier content.
 */
#include "PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace backend {

engine::Result<void> PrivateFile::Write(const std::string& path, const std::string& content) {
    // Same directory as the target, because rename cannot cross file systems.
    std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return engine::Error{"cannot create " + temporary + ": " + std::strerror(errno)};
    size_t done = 0;
    while (done < content.size()) {
        // write may take only part of the data, so the loop goes on from `done`.
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Copied first, since close and unlink may change errno.
            std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return engine::Error{"cannot write " + temporary + ": " + reason};
        }
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the new name does not appear ahead of its content.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return engine::Error{"cannot replace " + path + ": " + reason};
    }
    return {};
}

engine::Result<std::string> PrivateFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{"cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace backend
