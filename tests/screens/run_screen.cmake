# Renders one screen: the windowed game (SDL_VIDEODRIVER=offscreen) plays SCRIPT in a fresh DATA_DIR (first
# filled from "<script name>.data" next to the script, when there is one) at 720x1280 and saves its last frame
# to ACTUAL; COMPARE then checks it against REFERENCE. With the environment variable OSTRILON_UPDATE_SCREENS
# set, the reference is replaced instead.
get_filename_component(folder ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
# Every screen runs with --fixed-step: each frame advances exactly 1/60 s of game and engine time, so the
# same script reaches the same frame however busy the machine is (a run on the wall clock catches an idle
# pose or a fade at whatever moment the load allows). "<script name>.args" next to the script adds options to
# the game's command line, one a line, such as --level or --language.
set(extra)
if(EXISTS ${folder}/${name}.args)
  file(STRINGS ${folder}/${name}.args extra)
endif()
# A second run, from a fresh data folder, only when the first one ended because LeakSanitizer's own
# stop-the-world tracer crashed at exit (it does now and then on a loaded machine while llvmpipe's threads
# wind down); that is no fault of the game, and a leak it finds is still reported as one.
foreach(attempt 1 2)
  file(REMOVE_RECURSE ${DATA_DIR})
  file(REMOVE ${ACTUAL})
  if(IS_DIRECTORY ${folder}/${name}.data)
    file(COPY ${folder}/${name}.data/ DESTINATION ${DATA_DIR})
  endif()
  execute_process(COMMAND ${GAME} --window 720x1280 --fixed-step ${extra} --data-dir ${DATA_DIR}
                          --server http://127.0.0.1:9/ --now 2026-12-23T12:00:00Z --script ${SCRIPT}
                          --max-seconds 60 --screenshot ${ACTUAL}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  if(code STREQUAL 0 OR NOT err MATCHES "LeakSanitizer has encountered a fatal error" OR attempt EQUAL 2)
    break()
  endif()
  message(STATUS "LeakSanitizer's tracer crashed at exit; running the screen once more")
endforeach()
if(NOT code STREQUAL 0)
  message(FATAL_ERROR "the game ended with ${code}\n${out}\n${err}")
endif()
set(update)
if(DEFINED ENV{OSTRILON_UPDATE_SCREENS})
  set(update --update)
endif()
execute_process(COMMAND ${COMPARE} ${ACTUAL} ${REFERENCE} ${update} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT code STREQUAL 0)
  message(FATAL_ERROR "${err}")
endif()
