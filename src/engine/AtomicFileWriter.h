#pragma once
// A file written in pieces that appears whole or not at all: the pieces go to a temporary file in the same
// directory, and Commit flushes it to the disk and renames it over the target. Dropped without Commit, or
// after any error, the temporary file is removed and the old file stays as it was. A long file is handed to
// the disk while it is still being written, so that the flush at the end waits for little of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

class AtomicFileWriter {
public:
    // How much is written before the kernel is asked to start putting it on the disk.
    static constexpr uint64_t kWritebackStep = 4 << 20;

    static Result<AtomicFileWriter> Open(const std::string& path, unsigned mode = 0600);
    AtomicFileWriter(AtomicFileWriter&& other) noexcept;
    AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;
    ~AtomicFileWriter();

    Result<void> Append(std::string_view data);
    // Flushes, closes and replaces the target. The writer takes nothing more afterwards.
    Result<void> Commit();

private:
    AtomicFileWriter(std::string path, std::string directory, std::string temporary, int fd);
    Error Fail(const std::string& what);
    void Abandon();

    std::string path_;
    std::string directory_;
    std::string temporary_;
    int fd_ = -1;
    uint64_t written_ = 0;
    uint64_t handedOver_ = 0;  // bytes the kernel was asked to write back
    std::optional<Error> failed_;
};

}  // namespace engine
