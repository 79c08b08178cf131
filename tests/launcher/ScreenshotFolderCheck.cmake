# `--screenshot` into a folder that does not exist: an error naming it, exit code 2, and the
# folder is not made.
set(shot "${OUT}/no-such-folder/deeper/shot.png")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${PETALWAY} --headless --frames 1 --screenshot "${shot}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "petalway exited with ${rc}, not 2:\n${err}")
endif()
string(FIND "${err}" "--screenshot ${shot}: the folder ${OUT}/no-such-folder/deeper does not exist" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no message naming the missing folder:\n${err}")
endif()
if(EXISTS "${OUT}/no-such-folder")
  message(FATAL_ERROR "the missing folder was made")
endif()
