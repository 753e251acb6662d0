# Included after project() by the arm64 toolchain (arm64-linux-gnu.cmake), on every configure.

# The compiler searches the sysroot's include folders after its own C and C++ headers; an imported
# target's "-isystem <sysroot>/usr/include" would put them first and mix two sets of C library headers.
# CMake drops implicit folders from include lists, so the sysroot's are marked as the compiler's own.
foreach(lang C CXX)
  list(APPEND CMAKE_${lang}_IMPLICIT_INCLUDE_DIRECTORIES "${CMAKE_SYSROOT}/usr/include"
       "${CMAKE_SYSROOT}/usr/include/${CMAKE_LIBRARY_ARCHITECTURE}")
endforeach()

# No fused multiply-adds where the source has a multiply and an add: x86-64 has none without -mfma, so
# the game's own arithmetic rounds the same on both processors.
add_compile_options(-ffp-contract=off)
