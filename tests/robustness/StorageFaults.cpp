#include "robustness/StorageFaults.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace robustness_test {

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // Without this the first write past the limit kills the process instead of failing with EFBIG.
    if (::sigaction(SIGXFSZ, &ignore, &savedSignal_) != 0) return;
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    if (!ok_) ::sigaction(SIGXFSZ, &savedSignal_, nullptr);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    if (!ok_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::sigaction(SIGXFSZ, &savedSignal_, nullptr);
}

ScopedReadOnlyDirectory::ScopedReadOnlyDirectory(std::string directory) : directory_(std::move(directory)) {
    struct stat info {};
    if (::stat(directory_.c_str(), &info) != 0) {
        why_ = directory_ + ": " + std::strerror(errno);
        return;
    }
    savedMode_ = info.st_mode & 07777;
    if (::chmod(directory_.c_str(), 0500) != 0) {
        why_ = "chmod " + directory_ + ": " + std::strerror(errno);
        return;
    }
    changedMode_ = true;
    if (::geteuid() == 0 && !DropOverride()) {
        why_ = "running as root and cannot drop CAP_DAC_OVERRIDE: " + std::string(std::strerror(errno));
        return;
    }
    // Proof rather than belief: the fault holds only if creating a file really fails.
    std::string probe = directory_ + "/.read-only-probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        why_ = "a file could still be created in " + directory_;
        return;
    }
    ok_ = true;
}

ScopedReadOnlyDirectory::~ScopedReadOnlyDirectory() {
    if (droppedOverride_) RestoreOverride();
    if (changedMode_) ::chmod(directory_.c_str(), savedMode_);
}

// Capabilities are per thread at the system call level: only this (the test's main) thread loses the
// override, and it keeps it in its permitted set, so it can take it back.
bool ScopedReadOnlyDirectory::DropOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    savedEffective_[0] = data[0].effective;
    savedEffective_[1] = data[1].effective;
    data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    if (::syscall(SYS_capset, &header, data) != 0) return false;
    droppedOverride_ = true;
    return true;
}

void ScopedReadOnlyDirectory::RestoreOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    data[0].effective = savedEffective_[0];
    data[1].effective = savedEffective_[1];
    ::syscall(SYS_capset, &header, data);
}

}  // namespace robustness_test
