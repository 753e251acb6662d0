# Toolchain for the arm64 check (scripts/check_arm64.sh): Debian's aarch64-linux-gnu cross compilers over a
# sysroot of arm64 packages unpacked with dpkg-deb, so no arm64 package is installed on the build machine.
# OSTRILON_ARM64_SYSROOT (a cache variable or the environment variable of that name) names the sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

if(NOT OSTRILON_ARM64_SYSROOT)
  set(OSTRILON_ARM64_SYSROOT "$ENV{OSTRILON_ARM64_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${OSTRILON_ARM64_SYSROOT}/usr/include")
  message(FATAL_ERROR "OSTRILON_ARM64_SYSROOT (\"${OSTRILON_ARM64_SYSROOT}\") is not an unpacked arm64 sysroot; "
                      "scripts/check_arm64.sh makes one")
endif()
set(OSTRILON_ARM64_SYSROOT "${OSTRILON_ARM64_SYSROOT}" CACHE PATH "The unpacked arm64 sysroot")

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${OSTRILON_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${OSTRILON_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# scripts/check_arm64.sh points pkg-config at the sysroot (PKG_CONFIG_SYSROOT_DIR, PKG_CONFIG_LIBDIR).

# The programs the build runs itself (the sound synthesiser, the atlas builder) and the tests run under
# qemu-user, which finds the arm64 loader and libraries in the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${OSTRILON_ARM64_SYSROOT}")

# What must be set once the compiler is known (after project()): arm64-project.cmake.
set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/arm64-project.cmake")
