# Copies the shipped stage workbook, breaks one sheet against one of the fairness rules and
# runs the checker on the copy: it must fail and name the sheet, the place and the fault.
#   cmake -DSTAGECHECK=<exe> -DASSETS=<assets dir> -DOUT=<scratch dir> -DCASE=<case> -P BrokenRuleCopies.cmake
# Cases:
#   lone_stand   Stage14: walls on both lines run on from the walled corridor up to its lone
#                middle stand, and red flowers lie in the shut-away left lane.
#   single_lane  Stage05 gets stage 1's course, where every lane alternates the two kinds:
#                fine on stage 1, a fault from stage 4 on.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/_GameData")
file(COPY "${ASSETS}/_GameData/StageList_BR.json" "${ASSETS}/_GameData/StageList_BR"
     DESTINATION "${OUT}/_GameData")
set(dir "${OUT}/_GameData/StageList_BR")

if(CASE STREQUAL "lone_stand")
  set(sheet "${dir}/Stage14.csv")
  file(STRINGS "${sheet}" lines ENCODING UTF-8)
  # The row with a stand in the middle lane alone, and the four open rows before it (the
  # sheet runs from the goal to START, so they follow it in the file).
  set(index -1)
  set(i 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9]+,,,ジャンプ台,,,")
      set(index ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  if(index LESS 0)
    message(FATAL_ERROR "Stage14.csv has no lone middle stand to shut away")
  endif()
  set(out "")
  set(i 0)
  math(EXPR first "${index} + 1")
  math(EXPR last "${index} + 4")
  foreach(line IN LISTS lines)
    if(i GREATER_EQUAL first AND i LESS_EQUAL last)
      string(REGEX REPLACE "^([0-9]+),[^,]*,[^,]*,([^,]*),[^,]*," "\\1,ダリア赤,壁,\\2,壁," line "${line}")
    endif()
    string(APPEND out "${line}\n")
    math(EXPR i "${i} + 1")
  endforeach()
  file(WRITE "${sheet}" "${out}")
  set(expect "Stage14.csv:[0-9]+: the jump hole here cannot be reached from lane 1"
             "Stage14.csv:[0-9]+ Lane1: [0-9]+ flowers \\(lines [0-9]+ to [0-9]+\\) lead into a lane cut off")
elseif(CASE STREQUAL "single_lane")
  file(COPY_FILE "${dir}/Stage01.csv" "${dir}/Stage05.csv")
  set(expect "Stage05.csv: holding lane [123] from START to the goal earns a heart of [0-9]+; from stage 4 on")
else()
  message(FATAL_ERROR "unknown case \"${CASE}\"")
endif()

execute_process(COMMAND "${STAGECHECK}" --workbook "${OUT}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "stagecheck exited with ${result} on the broken copy (${CASE}):\n${output}")
endif()
foreach(pattern IN LISTS expect)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "stagecheck did not report \"${pattern}\" (${CASE}):\n${output}")
  endif()
endforeach()
# Only the broken sheet fails.
if(NOT output MATCHES "31 sheets, 1 with problems")
  message(FATAL_ERROR "more than the broken sheet failed (${CASE}):\n${output}")
endif()
