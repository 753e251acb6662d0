# Included after project() by the arm64 toolchain (arm64-linux-gnu.cmake): marks the sysroot's include
# folders as the compiler's own, so no target passes them again as -isystem ahead of the C++ headers.
foreach(lang C CXX)
  list(APPEND CMAKE_${lang}_IMPLICIT_INCLUDE_DIRECTORIES "${CMAKE_SYSROOT}/usr/include"
       "${CMAKE_SYSROOT}/usr/include/${CMAKE_LIBRARY_ARCHITECTURE}")
endforeach()
