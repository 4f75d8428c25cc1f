# The shipped main screen and the first mission claimed by automation:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DSCRIPT=FILE -DDATA_DIR=DIR -P MainScreenHeadless.cmake
# Consent is planted, so no first-start panel covers the screen.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
plant(YingsiZhengceKey 1)
run_game("${SCRIPT}")

string(FIND "${out}" "UIMissionPanel" panelAt)
if(panelAt LESS 0)
  fail("the mission panel never opened")
endif()
string(SUBSTRING "${out}" 0 ${panelAt} first)
string(SUBSTRING "${out}" ${panelAt} -1 after)
foreach(shown "野猪林" "击败野猪  0/10" "悬赏：40银两" "战力" "击败野猪10只" "\\(0/10\\)")
  if(NOT first MATCHES "${shown}")
    fail("the first main screen does not show ${shown}")
  endif()
endforeach()
if(NOT first MATCHES "txtFinishDesc \\[Text\\] \"<#FF0000>\\(0/10\\)</color>\"")
  fail("the first mission's progress is not red")
endif()
# After the claim the bar shows mission 2.
if(NOT after MATCHES "将流云剑法提升到3级")
  fail("the bar does not show mission 2 after the claim")
endif()
if(NOT out MATCHES "save Mission [^\n]*\"curMissionId\":2,")
  fail("the mission document is not at mission 2")
endif()
# A fresh player holds no silver: the 200 are the first mission's reward.
if(NOT out MATCHES "save Currency [^\n]*\"configId\":1,\"index\":[0-9]+,\"cnt\":0,\"bigCnt\":\"([0-9]+)\"")
  fail("no silver in the currency document")
endif()
if(NOT CMAKE_MATCH_1 EQUAL 200)
  fail("the silver held is ${CMAKE_MATCH_1}, not the mission's 200")
endif()
