#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

Error SystemError(const std::string& what, const std::string& path) {
    return Error{what + " " + path + ": " + std::strerror(errno)};
}

}  // namespace

Result<void> WriteFileAtomically(const std::string& path, std::string_view contents, unsigned mode) {
    std::filesystem::path target(path);
    std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
    std::string temp = dir + "/." + target.filename().string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return SystemError("Cannot create a temporary file for", path);
    auto fail = [&](const std::string& what) {
        Error error = SystemError(what, path);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    };
    ::fchmod(fd, mode);
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("Cannot write");
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("Cannot flush");
    if (::close(fd) != 0) {
        Error error = SystemError("Cannot close", path);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Error error = SystemError("Cannot replace", path);
        ::unlink(temp.c_str());
        return error;
    }
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

Result<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"Cannot open " + path};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Error{"Cannot read " + path};
    return buffer.str();
}

}  // namespace engine
