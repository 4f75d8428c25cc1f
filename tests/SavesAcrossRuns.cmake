# The player's documents in real save files across runs of the program:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DDATA_DIR=DIR -P SavesAcrossRuns.cmake
# 1. A first run on a fresh data folder with a fixed clock prints every module's document; the
#    folder then holds a save file per module and the save tool's check passes.
# 2. A second run on the same folder reads them back: it prints the same documents.
# 3. Documents planted with the save tool are read; one that is no document of its module is
#    kept under KEY_unreadable_1 and the module starts from its default.
# 4. A module file truncated between runs is kept aside and logged, the module starts from
#    its default and the run ends with exit code 0.
# 5. After clearing all data the run prints the default documents and an empty "EnterCnt".
# 6. A day later on the game clock, the boot scene loaded again runs the day check anew.
set(keys Currency Setup Level WuXue YuQi AdsFinishData Xianzhi Bag Equipment Shop OfflineReward Mission
         Fangshi ZhenWuDian Pay Guid SystemOpen Qitiandenglu PlayerRank DataSync DuiJue Cebianlan
         YaoQingReward Talent ShiLi Feel Tianjiazhuomian ZJShiLian WuLinDaHui LingLongTa TeQuan ChongZhi
         LoginTime AdsCntBuy Share)

include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")


# The document a run printed for a key ("save KEY TEXT").
function(document text key var)
  if(NOT text MATCHES "(^|\n)save ${key} ([^\n]*)")
    fail("no document printed for ${key}")
  endif()
  set(${var} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

fresh_data_dir()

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

# 3. Planted documents.
set(planted [[{"curLevel":12,"catchCnt":3,"isPassLv":false,"fightBgId":4}]])
foreach(plant "Level;${planted}" "Guid;[1]")
  list(GET plant 0 key)
  list(GET plant 1 text)
  plant(${key} "${text}")
endforeach()
run_game(saves.script ALLOW_ERRORS)
document("${out}" Level got)
if(NOT got STREQUAL planted)
  fail("the planted Level document was not read: ${got}")
endif()
document("${out}" Guid_unreadable_1 kept)
document("${out}" Guid got)
document("${first}" Guid expected)
if(NOT kept STREQUAL "[1]" OR NOT got STREQUAL expected)
  fail("the unreadable Guid document was not kept aside: ${kept} / ${got}")
endif()
if(NOT all MATCHES "Guid_unreadable_1")
  fail("the unreadable Guid document was not logged")
endif()

# 4. A damaged file: kept aside, logged, the module starts from its default.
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

# 5. Clearing all data.
run_game(clear.script)
foreach(key IN LISTS keys)
  document("${out}" ${key} doc)
  document("${first}" ${key} default)
  # The time stamps of the login and the sign-in and the trials' daily factor are made anew
  # when cleared (three seconds later, a few draws further); the tutorial step (back at 0), the
  # features (all closed), the rebirth hall's back-fill mark and the default martial art are set
  # again by the post-load and unlock passes of a start, which clearing does not run; so are the
  # shop's first offer and its recovered refreshes, and the regional value computed from the
  # full clears.
  if(NOT key MATCHES "^(LoginTime|Qitiandenglu|ZJShiLian|Guid|SystemOpen|ZhenWuDian|WuXue|Shop|ShiLi)$" AND NOT doc STREQUAL default)
    fail("after clearing, ${key} is not its default:\n  ${default}\n  ${doc}")
  endif()
endforeach()
document("${out}" Guid guid)
if(NOT guid STREQUAL [[{"id":0,"isNew":true}]])
  fail("after clearing, the tutorial step is not new: ${guid}")
endif()
if(NOT out MATCHES "(^|\n)save EnterCnt(\n|$)")
  fail("no empty EnterCnt after clearing")
endif()
document("${out}" WuXue cleared)
if(NOT cleared MATCHES "^{\"dao\":\[\],\"jian\":\[\],")
  fail("after clearing, WuXue still holds arts: ${cleared}")
endif()

# 6. A day later, the boot again: the post-load pass ends with a day check that stores the new day.
run_game(reboot.script)
document("${out}" LoginTime stamps)
if(NOT stamps MATCHES "\"preloginTime\":\"3/8/2024 9:05:0[0-9] PM\"")
  fail("the boot a day later did not check the day: ${stamps}")
endif()
