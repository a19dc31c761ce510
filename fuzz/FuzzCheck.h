#pragma once
// What the fuzz targets share: a check that stops the run with the broken property (libFuzzer then keeps
// the input as a crash reproducer), and quiet logging, since every rejected input logs a warning and
// printing them would slow the run more than the code under test.

#include <cstdio>
#include <cstdlib>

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

}  // namespace fuzz
