# Compiler cache, warnings and the sanitizer switch shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

option(FIELDSALES_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(fieldsales_options INTERFACE)
target_compile_options(fieldsales_options INTERFACE -Wall -Wextra -Wpedantic)
if(FIELDSALES_SANITIZE)
  target_compile_options(fieldsales_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fieldsales_options INTERFACE -fsanitize=address,undefined)
endif()
