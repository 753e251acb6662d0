# The word list of names that may not be shown ("Data/dirty_words"): the English, Arabic, Spanish and
# Chinese lists of the npm package naughty-words 1.2.0 (CC-BY 4.0), which scripts/fetch_words.sh keeps
# in the user's cache, checked against the registry's integrity. Made when CMake configures, so the
# build needs no network once the cache is filled; written to the generated assets root (where the
# game finds "Data/dirty_words") as one entry per line without a final line feed, and named by
# OSTRILON_WORD_LIST for the server, which builds it into its binary.
if(DEFINED ENV{OSTRILON_WORDS_DIR})
  set(words_default $ENV{OSTRILON_WORDS_DIR})
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(words_default $ENV{XDG_CACHE_HOME}/ostrilon/naughty-words-1.2.0)
else()
  set(words_default $ENV{HOME}/.cache/ostrilon/naughty-words-1.2.0)
endif()
set(OSTRILON_WORDS_DIR ${words_default} CACHE PATH "The unpacked naughty-words 1.2.0 lists")
option(OSTRILON_FETCH_WORDS "Run scripts/fetch_words.sh at configure time when the word lists are missing" ON)
if(NOT EXISTS ${OSTRILON_WORDS_DIR}/.integrity AND OSTRILON_FETCH_WORDS AND NOT DEFINED ENV{OSTRILON_WORDS_DIR})
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch_words.sh RESULT_VARIABLE fetched)
endif()
if(NOT EXISTS ${OSTRILON_WORDS_DIR}/.integrity)
  message(FATAL_ERROR "The word lists are not in ${OSTRILON_WORDS_DIR}. "
                      "Run scripts/fetch_words.sh (it needs the network once), then configure again.")
endif()

set(word_entries)
foreach(lang en ar es zh)
  set(list_file ${OSTRILON_WORDS_DIR}/${lang}.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(READ ${list_file} list_json)
  string(JSON count ERROR_VARIABLE json_error LENGTH "${list_json}")
  if(json_error)
    message(FATAL_ERROR "${list_file} is not a JSON list: ${json_error}. Run scripts/fetch_words.sh again.")
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON entry GET "${list_json}" ${i})
    # An entry is one line: a line feed or carriage return inside would split it.
    string(REGEX REPLACE "[\r\n]+" " " entry "${entry}")
    string(STRIP "${entry}" entry)
    # CMake lists split at ";": no entry of these lists holds one, and one that did would be cut.
    string(REPLACE ";" " " entry "${entry}")
    if(NOT entry STREQUAL "")
      list(APPEND word_entries "${entry}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES word_entries)
list(JOIN word_entries "\n" word_text)
set(OSTRILON_WORD_LIST ${OSTRILON_GENERATED_ASSETS_DIR}/Data/dirty_words)
# Written only when it changed, so a new configure rebuilds nothing.
file(MAKE_DIRECTORY ${OSTRILON_GENERATED_ASSETS_DIR}/Data)
file(WRITE ${CMAKE_BINARY_DIR}/dirty_words.new "${word_text}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/dirty_words.new ${OSTRILON_WORD_LIST} ONLY_IF_DIFFERENT)
