# A whole duel of the shipped game by automation:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DSCRIPT=FILE -DDATA_DIR=DIR -P DuelHeadless.cmake
# Consent is planted, so no first-start panel covers the screen, and the duel feature open (its
# unlock comes with the level ladder's pop-ups, which the script would have to wait out).
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
plant(YingsiZhengceKey 1)
# The opening story already seen: it would cover the main screen.
plant(Guid "{\"id\":1,\"isNew\":false}")
plant(SystemOpen "{\"data\":[false,false,false,false,false,false,false,false,false,true,false,false,false,false]}")
run_game("${SCRIPT}")

string(FIND "${out}" "UIDuiJueFightResultPanel" resultAt)
if(resultAt LESS 0)
  fail("the result panel never showed")
endif()
string(SUBSTRING "${out}" 0 ${resultAt} page)
string(SUBSTRING "${out}" ${resultAt} -1 result)
if(NOT out MATCHES "Attribute.Get ([0-9]+)" OR CMAKE_MATCH_1 LESS 500)
  fail("Power did not pass the duel's gate of 500")
endif()
if(NOT page MATCHES "剩余次数：3")
  fail("the duel page does not show three duels left")
endif()
if(NOT result MATCHES "txtMyHarm \\[Text\\] \"伤害：[0-9]+\"" OR NOT result MATCHES "txtEnemyHarm \\[Text\\] \"伤害：[0-9]+\"")
  fail("the result panel does not show both damage totals")
endif()
if(NOT out MATCHES "save DuiJue [^\n]*\"totalCnt\":1,")
  fail("the duel document does not count one duel")
endif()
if(NOT out MATCHES "save DuiJue [^\n]*\"releaseDuiJueCnt\":2,")
  fail("the duel document does not hold two free duels left")
endif()
