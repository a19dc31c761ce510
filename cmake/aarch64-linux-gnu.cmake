# Cross-compiles for aarch64 Linux with Debian's cross compiler against a sysroot of Debian's arm64
# packages (`scripts/setup arm64` unpacks it), and runs what it builds under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(fieldsales_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(fieldsales_cache "$ENV{HOME}/.cache")
endif()
set(FIELDSALES_ARM64_SYSROOT "${fieldsales_cache}/fieldsales/arm64/sysroot"
    CACHE PATH "Root of the arm64 libraries (scripts/setup arm64 fills it)")
if(NOT EXISTS "${FIELDSALES_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/libc.so.6")
  message(FATAL_ERROR "No arm64 sysroot at ${FIELDSALES_ARM64_SYSROOT}: run scripts/setup arm64")
endif()

set(CMAKE_SYSROOT "${FIELDSALES_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${FIELDSALES_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files only and prefixes the paths they name with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${FIELDSALES_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${FIELDSALES_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${FIELDSALES_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# ctest and test discovery run the binaries through qemu. QEMU_LD_PREFIX is passed on in the environment,
# so the arm64 programs a test starts (the back-end, the app) find their libraries too when the kernel
# hands them to qemu (binfmt_misc, which scripts/setup arm64 turns on).
find_program(FIELDSALES_QEMU NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR env "QEMU_LD_PREFIX=${FIELDSALES_ARM64_SYSROOT}" "${FIELDSALES_QEMU}")
