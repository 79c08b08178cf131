# The bot plays stage STAGE headless and records its touches into OUT.touches; replaying
# that file must give the very same result line (outcome, heart, flowers, presents, frames
# and the frame of the goal contact).
#   cmake -DPETALWAY=<launcher> -DSTAGE=<n> -DOUT=<file stem> -P ReplayCheck.cmake
execute_process(COMMAND "${PETALWAY}" --headless --autoplay --stage ${STAGE} --record "${OUT}.touches"
                OUTPUT_VARIABLE played ERROR_VARIABLE played_log RESULT_VARIABLE played_rc)
if(NOT played_rc EQUAL 0)
  message(FATAL_ERROR "the recorded run failed (${played_rc}):\n${played_log}")
endif()
execute_process(COMMAND "${PETALWAY}" --headless --replay "${OUT}.touches"
                OUTPUT_VARIABLE replayed ERROR_VARIABLE replayed_log RESULT_VARIABLE replayed_rc)
if(NOT replayed_rc EQUAL 0)
  message(FATAL_ERROR "the replay failed (${replayed_rc}):\n${replayed_log}")
endif()
message("played:   ${played}replayed: ${replayed}")
if(NOT played MATCHES "^stage ${STAGE}: .*goal contact at frame [0-9]+\n$")
  message(FATAL_ERROR "the recorded run gave no result line for stage ${STAGE}")
endif()
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay of ${OUT}.touches ended differently")
endif()
