# Renders a draw level's start screen (the windowed game on the offscreen driver, --fixed-step, at LEVEL in a
# fresh DATA_DIR) and checks with CVD (ostrilon-cvd) that each hazard the dump lists stands out from its
# surroundings by at least BOUND (ΔE*ab) with normal vision and through simulated protanopia, deuteranopia
# and tritanopia. The simulated pictures are left in OUT to look at.
file(REMOVE_RECURSE ${DATA_DIR} ${OUT})
execute_process(COMMAND ${GAME} --window 720x1280 --fixed-step --level ${LEVEL} --data-dir ${DATA_DIR}
                        --server http://127.0.0.1:9/ --now 2026-12-23T12:00:00Z --script ${SCRIPT}
                        --dump ${OUT}.dump.json --max-seconds 60 --screenshot ${OUT}.png
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
if(NOT code STREQUAL 0)
  message(FATAL_ERROR "the game ended with ${code}\n${out}\n${err}")
endif()
execute_process(COMMAND ${CVD} --screenshot ${OUT}.png --dump ${OUT}.dump.json --label start --bound ${BOUND}
                        --out ${OUT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${LEVEL}:\n${out}")
if(NOT code STREQUAL 0)
  message(FATAL_ERROR "${LEVEL}: ${err}")
endif()
