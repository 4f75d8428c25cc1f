# The player's documents in real save files across runs of the program:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DDATA_DIR=DIR -P SavesAcrossRuns.cmake
# 1. A first run on a fresh data folder with a fixed clock prints every module's document; the
#    folder then holds a save file per module and the save tool's check passes.
# 2. A second run on the same folder reads them back: it prints the same documents.
# 3. A module file truncated between runs is kept aside and logged, the module starts from
#    its default and the run ends with exit code 0.
# 4. After clearing all data the run prints the default documents and an empty "EnterCnt".
set(keys Currency Setup Level WuXue YuQi AdsFinishData Xianzhi Bag Equipment Shop OfflineReward Mission
         Fangshi ZhenWuDian Pay Guid SystemOpen Qitiandenglu PlayerRank DataSync DuiJue Cebianlan
         YaoQingReward Talent ShiLi Feel Tianjiazhuomian ZJShiLian WuLinDaHui LingLongTa TeQuan ChongZhi
         LoginTime)

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

# Runs the game with a script; sets `out` (stdout) and `all` (stdout and stderr) in the caller.
function(run_game script)
  execute_process(COMMAND "${GAME}" --headless --seed 7 --data-dir "${DATA_DIR}" --settings "${FIXTURES}/clock.json"
                          --script "${FIXTURES}/${script}"
                  OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE code)
  message("${o}${e}")
  if(NOT code EQUAL 0)
    fail("the run of ${script} ended with ${code}")
  endif()
  if("${o}\n${e}" MATCHES "(^|\n)\\[error\\][^\n]*")
    fail("the run of ${script} printed an error line: ${CMAKE_MATCH_0}")
  endif()
  set(out "${o}" PARENT_SCOPE)
  set(all "${o}\n${e}" PARENT_SCOPE)
endfunction()

# The document a run printed for a key ("save KEY TEXT").
function(document text key var)
  if(NOT text MATCHES "(^|\n)save ${key} ([^\n]*)")
    fail("no document printed for ${key}")
  endif()
  set(${var} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

# 1. A first start.
run_game(saves.script)
set(first "${out}")
foreach(key IN LISTS keys)
  document("${first}" ${key} doc)
  if(NOT doc MATCHES "^{.*}$")
    fail("the document of ${key} is no JSON object: ${doc}")
  endif()
  if(NOT EXISTS "${DATA_DIR}/bassDataTest2${key}")
    fail("no save file for ${key}")
  endif()
endforeach()
execute_process(COMMAND "${SAVE_TOOL}" --check "${DATA_DIR}" RESULT_VARIABLE code OUTPUT_VARIABLE o ERROR_VARIABLE e)
if(NOT code EQUAL 0)
  fail("the save tool's check failed: ${o}${e}")
endif()

# 2. The same folder again: nothing new.
run_game(saves.script)
foreach(key IN LISTS keys)
  document("${first}" ${key} before)
  document("${out}" ${key} after)
  if(NOT before STREQUAL after)
    fail("the second run changed ${key}:\n  ${before}\n  ${after}")
  endif()
endforeach()

# 3. A damaged file: kept aside, logged, the module starts from its default.
file(SIZE "${DATA_DIR}/bassDataTest2Level" size)
math(EXPR half "${size} / 2")
execute_process(COMMAND truncate -s ${half} "${DATA_DIR}/bassDataTest2Level" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  fail("the Level file could not be cut short")
endif()
run_game(saves.script)
if(NOT all MATCHES "Level")
  fail("the damaged Level file was not logged")
endif()
file(GLOB kept "${DATA_DIR}/bassDataTest2Level.damaged*")
if(NOT kept)
  fail("the damaged Level file was not kept aside")
endif()
document("${first}" Level expected)
document("${out}" Level got)
if(NOT got STREQUAL expected)
  fail("Level did not start from its default: ${got}")
endif()

# 4. Clearing all data.
run_game(clear.script)
foreach(key IN LISTS keys)
  document("${out}" ${key} doc)
  document("${first}" ${key} default)
  # The login stamps and the trials' daily factor are made anew when cleared.
  if(NOT key STREQUAL "LoginTime" AND NOT key STREQUAL "ZJShiLian" AND NOT doc STREQUAL default)
    fail("after clearing, ${key} is not its default:\n  ${default}\n  ${doc}")
  endif()
endforeach()
if(NOT out MATCHES "(^|\n)save EnterCnt(\n|$)")
  fail("no empty EnterCnt after clearing")
endif()
