# Compiler cache, warnings and the sanitizer switches shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

option(FIELDSALES_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The fuzz targets (fuzz/): clang only. Every library is instrumented for coverage and sanitized; only the
# targets themselves link libFuzzer's main.
option(FIELDSALES_FUZZ "Build the libFuzzer targets (clang)" OFF)
option(FIELDSALES_TSAN "Build with ThreadSanitizer (cannot be combined with FIELDSALES_SANITIZE)" OFF)
option(FIELDSALES_WERROR "Treat the project's warnings as errors" OFF)

add_library(fieldsales_options INTERFACE)
target_compile_options(fieldsales_options INTERFACE -Wall -Wextra -Wpedantic)
if(FIELDSALES_WERROR)
  target_compile_options(fieldsales_options INTERFACE -Werror)
endif()
if(FIELDSALES_SANITIZE)
  target_compile_options(fieldsales_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # NOTE: GCC 12 with the sanitizers warns of uninitialised members inside libstdc++'s std::regex, which
  # the tests use; the warning stays on in the other builds.
  target_compile_options(fieldsales_options INTERFACE -Wno-maybe-uninitialized)
  target_link_options(fieldsales_options INTERFACE -fsanitize=address,undefined)
endif()
if(FIELDSALES_TSAN)
  if(FIELDSALES_SANITIZE)
    message(FATAL_ERROR "FIELDSALES_TSAN and FIELDSALES_SANITIZE exclude each other")
  endif()
  target_compile_options(fieldsales_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  # NOTE: GCC 12 warns that ThreadSanitizer cannot see the standalone fences in Asio's handler queue; the
  # queue's own mutex is what orders the handlers, which ThreadSanitizer does see.
  target_compile_options(fieldsales_options INTERFACE -Wno-tsan)
  target_link_options(fieldsales_options INTERFACE -fsanitize=thread)
  # The tsan test preset's log_path: every process the tests start writes its reports there.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tsan-reports)
endif()
if(FIELDSALES_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FIELDSALES_FUZZ needs clang (use the fuzz preset)")
  endif()
  # NOTE: clang 14 cannot emit the function-type check for coroutines inside templates (Asio's, in the
  # WebSocket service): the back end fails with "Cannot represent a difference across sections".
  target_compile_options(fieldsales_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fieldsales_options INTERFACE -fsanitize=address,undefined)
endif()
