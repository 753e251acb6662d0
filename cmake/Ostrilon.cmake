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
#   ostrilon_include_root(<layer> <folder>... [PUBLIC <folder>...]) defines the variable
#   OSTRILON_INCLUDE_<layer>. A folder after PUBLIC is seen without the internal/ folders of its modules:
#   the root holds a mirror of its public headers, one link per header.
function(ostrilon_include_root layer)
  cmake_parse_arguments(ARG "" "" "PUBLIC" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(NOT EXISTS ${root}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  foreach(folder IN LISTS ARG_PUBLIC)
    # Rebuilt on every configure so that moved or deleted headers leave no stale links behind.
    # An older build tree may hold a link to the whole folder here: remove the link, never what it points to.
    if(IS_SYMLINK ${root}/${folder})
      file(REMOVE ${root}/${folder})
    else()
      file(REMOVE_RECURSE ${root}/${folder})
    endif()
    ostrilon_public_headers(headers ${folder})
    foreach(header IN LISTS headers)
      get_filename_component(dir ${root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  set(OSTRILON_INCLUDE_${layer} ${root} PARENT_SCOPE)
endfunction()

# ostrilon_public_headers(<var> <folder>): the headers under <folder> outside internal/ folders, as paths
# relative to the source root ("engine/core/log.h"). New headers re-run the configure step.
function(ostrilon_public_headers var folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(FILTER headers EXCLUDE REGEX "/internal/")
  list(SORT headers)
  set(${var} ${headers} PARENT_SCOPE)
endfunction()

ostrilon_include_root(formats formats)
ostrilon_include_root(game game formats PUBLIC engine)
ostrilon_include_root(server server formats)
ostrilon_include_root(tools tools formats PUBLIC engine)
ostrilon_include_root(tests tests bench engine game server formats tools)

# ostrilon_engine_roots(<library> <folder>...): the include roots of one engine library, so that an engine
# library includes only what it links. Its own sources see its folders whole (internal/ too) and the
# folders of the libraries it links, through their usage requirements: other engine libraries see a linked
# library's folders whole, everything else (game, tools) only their public headers.
function(ostrilon_engine_roots name)
  ostrilon_include_root(${name} ${ARGN})
  ostrilon_include_root(${name}-public PUBLIC ${ARGN})
  set_target_properties(${name} PROPERTIES OSTRILON_ENGINE_LIBRARY ON)
  target_include_directories(
    ${name} PRIVATE ${OSTRILON_INCLUDE_${name}}
    INTERFACE "$<IF:$<BOOL:$<TARGET_PROPERTY:OSTRILON_ENGINE_LIBRARY>>,${OSTRILON_INCLUDE_${name}},${OSTRILON_INCLUDE_${name}-public}>")
endfunction()

# ostrilon_library(<name> LAYER <layer> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [FOLDERS ...]): a static
# library of one layer. An engine library owns FOLDERS (by default engine/<name without "engine_">).
function(ostrilon_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS;PRIVATE_DEPS;FOLDERS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_LAYER STREQUAL "engine")
    if(NOT ARG_FOLDERS)
      string(REGEX REPLACE "^engine_" "engine/" ARG_FOLDERS ${name})
    endif()
    ostrilon_engine_roots(${name} ${ARG_FOLDERS})
  else()
    target_include_directories(${name} PUBLIC ${OSTRILON_INCLUDE_${ARG_LAYER}})
  endif()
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

# ostrilon_header_check(<name> HEADERS <header>... DEPS <library>...): an object library with one source
# per header that includes it twice and nothing else, so a header that misses an include, leans on an
# internal header or lacks "#pragma once" fails the build. It sees only what DEPS pass on.
function(ostrilon_header_check name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  set(sources)
  foreach(header IN LISTS ARG_HEADERS)
    set(source ${CMAKE_BINARY_DIR}/header-check/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ostrilon_warnings)
endfunction()
