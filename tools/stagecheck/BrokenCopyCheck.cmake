# Copies the shipped stage workbook, takes the START cell out of one sheet and runs the
# checker on the copy: it must fail and name the sheet and the missing START.
#   cmake -DSTAGECHECK=<exe> -DASSETS=<assets dir> -DOUT=<scratch dir> -P BrokenCopyCheck.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/_GameData")
file(COPY "${ASSETS}/_GameData/StageList_BR.json" "${ASSETS}/_GameData/StageList_BR"
     DESTINATION "${OUT}/_GameData")
set(sheet "${OUT}/_GameData/StageList_BR/Stage05.csv")
file(READ "${sheet}" text)
string(REPLACE ",START," ",," broken "${text}")
if(broken STREQUAL text)
  message(FATAL_ERROR "Stage05.csv has no START cell to take out")
endif()
file(WRITE "${sheet}" "${broken}")

execute_process(COMMAND "${STAGECHECK}" --workbook "${OUT}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "stagecheck exited with ${result} on the broken copy:\n${output}")
endif()
if(NOT output MATCHES "Stage05[^\n]*START|START[^\n]*Stage05")
  message(FATAL_ERROR "stagecheck did not name Stage05's missing START:\n${output}")
endif()
