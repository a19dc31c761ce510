/*
 * Writes to a temporary file and swaps it in at Commit. An open descriptor in fd_ means the
 * temporary file is still this writer's to clean up; -1 means there is nothing left for Abandon to
 * do. The first error is kept in failed_ and returned by each later Append or Commit.
 */
#include "engine/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

Error SystemError(const std::string& what, const std::string& path) {
    return Error{what + " " + path + ": " + std::strerror(errno)};
}

}  // namespace

Result<AtomicFileWriter> AtomicFileWriter::Open(const std::string& path, unsigned mode) {
    std::filesystem::path target(path);
    std::string directory = target.parent_path().empty() ? "." : target.parent_path().string();
    // For "data/a.r" this gives "data/.a.r.tmp-XXXXXX", whose last six characters mkstemp replaces
    // in place. Sharing the target's directory keeps both names on one file system, which rename
    // needs.
    std::string temporary = directory + "/." + target.filename().string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return SystemError("Cannot create a temporary file for", path);
    ::fchmod(fd, mode);
    return AtomicFileWriter(path, std::move(directory), std::move(temporary), fd);
}

AtomicFileWriter::AtomicFileWriter(std::string path, std::string directory, std::string temporary, int fd)
    : path_(std::move(path)), directory_(std::move(directory)), temporary_(std::move(temporary)), fd_(fd) {}

// The source's descriptor becomes -1; otherwise its destructor would close the file and delete it
// under the new owner.
AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : path_(std::move(other.path_)),
      directory_(std::move(other.directory_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)),
      written_(other.written_),
      handedOver_(other.handedOver_),
      failed_(std::move(other.failed_)) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

Error AtomicFileWriter::Fail(const std::string& what) {
    // The error text is built first because the close and unlink in Abandon may change errno.
    Error error = SystemError(what, path_);
    Abandon();
    failed_ = error;
    return error;
}

Result<void> AtomicFileWriter::Append(std::string_view data) {
    if (failed_) return *failed_;
    if (fd_ < 0) return Error{"Cannot write " + path_ + ": the file was already committed"};
    // write may take only part of the data: if it accepts 6 of 10 bytes, the next round offers the
    // remaining 4. An interrupted call is simply repeated.
    while (!data.empty()) {
        ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail("Cannot write");
        }
        data.remove_prefix(static_cast<size_t>(n));
        written_ += static_cast<uint64_t>(n);
    }
#if defined(__linux__)
    // Only a request to start; the flush in Commit is what waits.
    if (written_ - handedOver_ >= kWritebackStep) {
        ::sync_file_range(fd_, static_cast<off_t>(handedOver_), static_cast<off_t>(written_ - handedOver_),
                          SYNC_FILE_RANGE_WRITE);
        handedOver_ = written_;
    }
#endif
    return {};
}

Result<void> AtomicFileWriter::Commit() {
    if (failed_) return *failed_;
    if (fd_ < 0) return Error{"Cannot replace " + path_ + ": the file was already committed"};
    // The flush comes before the rename, so that the target's name does not point to data a crash
    // could still lose.
    if (::fsync(fd_) != 0) return Fail("Cannot flush");
    // The descriptor is given up before close, so the destructor cannot close it again. From here
    // Abandon does nothing, which is why the error paths below unlink the file themselves.
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        Error error = SystemError("Cannot close", path_);
        ::unlink(temporary_.c_str());
        failed_ = error;
        return error;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        Error error = SystemError("Cannot replace", path_);
        ::unlink(temporary_.c_str());
        failed_ = error;
        return error;
    }
    // Flushing the directory makes the rename itself last through a crash. The new file is already
    // in place, so a failure here is not reported.
    int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

}  // namespace engine
