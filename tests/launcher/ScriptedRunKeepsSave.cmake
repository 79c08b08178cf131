# The bot and a replay in the window play with a save of their own: the player's save file is
# neither advanced nor made. Their records, and the player's own, name the stage played even
# without --stage. XDG_DATA_HOME points the desktop's preference folder into WORK.
# PART names the one run to check (bot, player or replay), so the three run side by side.
#   cmake -DPETALWAY=<launcher> [-DWITH_X=<with-xvfb.sh>] -DREPLAY=<touch record> -DWORK=<folder>
#         -DPART=bot|player|replay -P ScriptedRunKeepsSave.cmake
file(REMOVE_RECURSE "${WORK}")
set(database "${WORK}/share/Petalway/Petalway/Database")
set(save "${database}/SaveData.json")
set(ENV{XDG_DATA_HOME} "${WORK}/share")
set(ENV{HOME} "${WORK}")
set(runner ${WITH_X})

# A player at stage 5, every switch on: the length prefix (one byte) and the record.
set(record "{\"m_VersionId\":\"0.0.1\",\"m_StageLevel\":4,\"m_IsEnableMusic\":true,\"m_IsEnableSe\":true,\"m_IsEnableVibration\":true}")
string(LENGTH "${record}" length)
string(ASCII ${length} prefix)
file(MAKE_DIRECTORY "${database}")
file(WRITE "${save}" "${prefix}${record}")
file(SHA256 "${save}" before)

if(PART STREQUAL "bot")
# The bot, on a save of its own, clears stage 1 and taps on into stage 2, where the game saves.
execute_process(COMMAND ${runner} "${PETALWAY}" --autoplay --frames 1900 --size 180x320 --record "${WORK}/bot.touches"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 600)
if(NOT rc EQUAL 0 OR NOT out MATCHES "stage 1: great success")
  message(FATAL_ERROR "the bot's run in the window failed (${rc}):\n${out}${err}")
endif()
file(READ "${WORK}/bot.touches" touches)
if(NOT touches MATCHES "\nstage 1\n")
  message(FATAL_ERROR "the bot's record does not name stage 1:\n${touches}")
endif()
file(SHA256 "${save}" after)
if(NOT before STREQUAL after)
  file(READ "${save}" now)
  message(FATAL_ERROR "the bot changed the player's save; it reads now:\n${now}")
endif()

elseif(PART STREQUAL "player")
# The player's own record at the title names the player's saved stage.
execute_process(COMMAND ${runner} "${PETALWAY}" --frames 200 --size 180x320 --record "${WORK}/player.touches"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 600)
file(READ "${WORK}/player.touches" touches)
if(NOT rc EQUAL 0 OR NOT touches MATCHES "\nstage 5\n")
  message(FATAL_ERROR "the player's record (${rc}) does not name the saved stage 5:\n${touches}${err}")
endif()

elseif(PART STREQUAL "replay")
# A replay with no save there makes none.
file(REMOVE "${save}")
execute_process(COMMAND ${runner} "${PETALWAY}" --replay "${REPLAY}" --size 180x320 --frames 1900
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 600)
if(NOT rc EQUAL 0 OR NOT out MATCHES "stage 1: great success")
  message(FATAL_ERROR "the replay in the window failed (${rc}):\n${out}${err}")
endif()
if(EXISTS "${save}")
  message(FATAL_ERROR "the replay wrote a save file for the player")
endif()
else()
  message(FATAL_ERROR "PART is bot, player or replay, not \"${PART}\"")
endif()
message(STATUS "${PART}: the player's save was left alone")
