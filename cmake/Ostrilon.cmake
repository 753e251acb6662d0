# Shared build helpers: warning flags, sanitizers and the include roots that keep the layers apart.

add_library(ostrilon_warnings INTERFACE)
target_compile_options(ostrilon_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                                   -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(OSTRILON_WERROR)
  target_compile_options(ostrilon_warnings INTERFACE -Werror)
endif()

if(OSTRILON_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(OSTRILON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "OSTRILON_FUZZ needs clang (use the 'fuzz' preset)")
  endif()
  # Instrument every library for coverage so the fuzzers can see inside the parsers they drive.
  # clang 14 cannot emit the function sanitizer's checks for coroutines ("difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Each layer sees only the top-level folders it may use: a folder of links to them in the build tree
# becomes its include root, so "#include \"game/...\"" from engine code fails to compile.
#   ostrilon_include_root(<layer> <folder>...) defines the variable OSTRILON_INCLUDE_<layer>.
function(ostrilon_include_root layer)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(OSTRILON_INCLUDE_${layer} ${root} PARENT_SCOPE)
endfunction()

ostrilon_include_root(formats formats)
ostrilon_include_root(engine engine)
ostrilon_include_root(game game engine formats)
ostrilon_include_root(server server formats)
ostrilon_include_root(tools tools engine formats)
ostrilon_include_root(tests tests bench engine game server formats tools)

# ostrilon_library(<name> LAYER <layer> SOURCES ... [DEPS ...]): a static library of one layer.
function(ostrilon_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${OSTRILON_INCLUDE_${ARG_LAYER}})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} ostrilon_warnings)
endfunction()

# ostrilon_test(<name> SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(ostrilon_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${OSTRILON_INCLUDE_tests})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main ostrilon_warnings)
  target_compile_definitions(${name} PRIVATE OSTRILON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
