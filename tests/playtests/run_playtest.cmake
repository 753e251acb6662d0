# Runs one playtest: the headless game plays SCRIPT in a fresh DATA_DIR (first filled from the folder
# "<script name>.data" next to the script, when there is one); the exit code must be EXPECT_CODE and the dump
# must hold every label in EXPECT_LABELS (a ";" list). When "<script name>.expect" lies next to the script,
# each of its lines "label member member ... = value" (members of the dump, array indices as numbers; "#"
# starts a comment) must hold as well; with LEVEL the game boots straight
# into that level.
include(${CMAKE_CURRENT_LIST_DIR}/expect_value.cmake)
file(REMOVE_RECURSE ${DATA_DIR})
file(REMOVE ${DUMP})
get_filename_component(folder ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
if(IS_DIRECTORY ${folder}/${name}.data)
  file(COPY ${folder}/${name}.data/ DESTINATION ${DATA_DIR})
endif()
set(level_args)
if(LEVEL)
  set(level_args --level ${LEVEL})
endif()
execute_process(COMMAND ${GAME} --headless --data-dir ${DATA_DIR} --server http://127.0.0.1:9/ ${level_args}
                        --now 2026-12-23T12:00:00Z --script ${SCRIPT} --dump ${DUMP} --max-seconds 60
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\n${out}\n${err}")
endif()
file(READ ${DUMP} dump)
foreach(label IN LISTS EXPECT_LABELS)
  string(JSON found ERROR_VARIABLE missing GET "${dump}" ${label} game state)
  if(missing)
    message(FATAL_ERROR "the dump has no \"${label}\": ${missing}")
  endif()
endforeach()
if(EXISTS ${folder}/${name}.expect)
  file(STRINGS ${folder}/${name}.expect expectations)
  foreach(line IN LISTS expectations)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    if(NOT line MATCHES "^(.+[^ ]) += +(.*)$")
      message(FATAL_ERROR "${name}.expect: cannot read \"${line}\"")
    endif()
    expect_dump_value("${dump}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${name}")
  endforeach()
endif()
message(STATUS "${out}")
