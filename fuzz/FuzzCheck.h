#pragma once
// What the fuzz targets share: libFuzzer's entry points, a check that stops the run with the broken property
// (libFuzzer then keeps the input as a crash reproducer), quiet logging, since every rejected input logs a
// warning and printing them would slow the run more than the code under test, a scratch directory for
// targets that write, and the split of an input that carries two texts.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Log.h"

#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

// The target's entry points, each followed by its body:
//   FUZZ_SET_UP() { ... }      runs once before the first input, with the log already quiet;
//   FUZZ_INPUT(input) { ... }  runs for each input, given as the std::string_view `input`.
#define FUZZ_SET_UP()                                    \
    static void FuzzSetUp();                             \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        fuzz::QuietLog();                                \
        FuzzSetUp();                                     \
        return 0;                                        \
    }                                                    \
    static void FuzzSetUp()

#define FUZZ_INPUT(input)                                                       \
    static void FuzzInput(std::string_view input);                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {   \
        FuzzInput(std::string_view(reinterpret_cast<const char*>(data), size)); \
        return 0;                                                               \
    }                                                                           \
    static void FuzzInput(std::string_view input)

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

// The text before the first NUL byte and the one after it (empty when there is none).
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view input) {
    size_t nul = input.find('\0');
    if (nul == std::string_view::npos) return {input, {}};
    return {input.substr(0, nul), input.substr(nul + 1)};
}

}  // namespace fuzz
