#pragma once
// Storage faults that undo themselves at scope end. ScopedFileSizeLimit makes every write that would grow a
// file past a few bytes fail with EFBIG, which is what a full disk looks like to the writer. ScopedReadOnly-
// Directory takes the write permission off a directory; as root, whom permissions do not stop, it also drops
// the permission override from this thread's capabilities for the time being. Each says whether it took
// hold (ok()), so a test can skip where the machine does not allow it instead of passing vacuously.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

namespace robustness_test {

class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    struct sigaction savedSignal_ {};
    bool ok_ = false;
};

class ScopedReadOnlyDirectory {
public:
    explicit ScopedReadOnlyDirectory(std::string directory);
    ~ScopedReadOnlyDirectory();
    ScopedReadOnlyDirectory(const ScopedReadOnlyDirectory&) = delete;
    ScopedReadOnlyDirectory& operator=(const ScopedReadOnlyDirectory&) = delete;

    // Whether a file can no longer be created in the directory; otherwise why() says what stood in the way.
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

private:
    bool DropOverride();
    void RestoreOverride();

    std::string directory_;
    mode_t savedMode_ = 0;
    bool changedMode_ = false;
    bool droppedOverride_ = false;
    unsigned savedEffective_[2] = {};
    bool ok_ = false;
    std::string why_;
};

}  // namespace robustness_test
