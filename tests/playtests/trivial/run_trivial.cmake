# Plays the trivial strokes on one draw level, each in a fresh run of the headless game started straight in
# the level (--level): a dot at mid-screen, a short horizontal line at mid-screen, and a line just under the
# character's feet. Each run's outcome (win, lose, or none when the level has not ended 12 s after the
# stroke) must be the one that OUTCOMES records for the level, on a line
#   LEVEL dot=OUTCOME midLine=OUTCOME underCharacter=OUTCOME under=X0,Y0,X1,Y1
# ("#" starts a comment; under= gives the under-line's ends).
#   cmake -DGAME=... -DLEVEL=Draw_N -DOUTCOMES=.../outcomes.txt -DWORK=dir -P run_trivial.cmake
file(STRINGS ${OUTCOMES} lines)
set(found FALSE)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  if(line MATCHES "^${LEVEL} +dot=([a-z]+) +midLine=([a-z]+) +underCharacter=([a-z]+) +under=([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+) *$")
    set(found TRUE)
    set(expect_dot ${CMAKE_MATCH_1})
    set(expect_midLine ${CMAKE_MATCH_2})
    set(expect_underCharacter ${CMAKE_MATCH_3})
    set(under "[[${CMAKE_MATCH_4}, ${CMAKE_MATCH_5}], [${CMAKE_MATCH_6}, ${CMAKE_MATCH_7}]]")
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "${OUTCOMES} has no line for ${LEVEL}")
endif()

set(stroke_dot "{\"tap\": [0, 0]}")
set(stroke_midLine "{\"drag\": [[-0.5, 0], [0.5, 0]], \"duration\": 0.6}")
set(stroke_underCharacter "{\"drag\": ${under}, \"duration\": 0.6}")

set(failures "")
foreach(kind dot midLine underCharacter)
  set(dir ${WORK}/${kind})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/script.json "[
  {\"waitFor\": {\"state\": \"RUN\", \"level\": {\"name\": \"${LEVEL}\"}}, \"timeout\": 15},
  {\"waitFor\": {\"emptyLayer\": \"LOGO_LAYER\"}, \"timeout\": 10},
  {\"wait\": 0.3},
  ${stroke_${kind}},
  {\"wait\": 0.1},
  {\"dump\": \"drawn\"},
  {\"waitFor\": {\"state\": \"RESULT\"}, \"timeout\": 12},
  {\"dump\": \"result\"},
  {\"quit\": true}
]
")
  execute_process(COMMAND ${GAME} --headless --data-dir ${dir}/data --server http://127.0.0.1:9/ --level ${LEVEL}
                          --now 2026-12-23T12:00:00Z --script ${dir}/script.json --dump ${dir}/dump.json
                          --max-seconds 60
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  file(READ ${dir}/dump.json dump)
  string(JSON drawn_level ERROR_VARIABLE no_drawn GET "${dump}" drawn game level)
  if(no_drawn OR NOT drawn_level STREQUAL LEVEL)
    message(FATAL_ERROR "${LEVEL} ${kind}: the stroke was not played in the level (exit ${code})\n${err}")
  endif()
  if(code EQUAL 0)
    string(JSON outcome GET "${dump}" result draw result)
    if(outcome STREQUAL "none")
      # Ended at once without the result staging (a ball, an alien, the brain in a pit): won or not.
      string(JSON won GET "${dump}" result level won)
      if(won)
        set(outcome win)
      else()
        set(outcome lose)
      endif()
    endif()
  elseif(code EQUAL 3)
    # The wait for a result timed out: the level must still be running with no result.
    string(JSON outcome GET "${dump}" failed draw result)
    if(NOT outcome STREQUAL "none")
      message(FATAL_ERROR "${LEVEL} ${kind}: timed out with the result ${outcome}")
    endif()
  else()
    message(FATAL_ERROR "${LEVEL} ${kind}: exit code ${code}\n${err}")
  endif()
  message(STATUS "${LEVEL} ${kind}: ${outcome}")
  if(NOT outcome STREQUAL expect_${kind})
    string(APPEND failures "${LEVEL} ${kind}: ${outcome}, recorded ${expect_${kind}}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
