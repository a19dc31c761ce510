#pragma once
// What the fuzz targets share: a check that stops the run with the broken property (libFuzzer then keeps
// the input as a crash reproducer), quiet logging, since every rejected input logs a warning and printing
// them would slow the run more than the code under test, and a scratch directory for targets that write.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"

#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

namespace fuzz {

inline void QuietLog() { engine::Log::SetConsoleLevel(engine::LogLevel::Error); }

// A new directory under TMPDIR ("fuzz-<name>-XXXXXX"), removed when the run ends.
inline std::string ScratchDirectory(const char* name) {
    static std::string directory;
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    directory = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(directory, ec);
    });
    return directory;
}

}  // namespace fuzz
