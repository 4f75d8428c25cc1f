# The shipped market page and the automatic attack's button by automation:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DSCRIPTS=DIR -DDATA_DIR=DIR -P StallHeadless.cmake
# 1. A player with the market and its stalls open (features 5 to 8, the flags 5 to 8 of the
#    feature document) and 3000 silver: the market tab shows 客栈 at 3000 with its open dot;
#    opening it leaves the stall at level 1 and no silver; three seconds later its income of 2
#    a second pops up.
# 2. A player planted at level 5 with the automatic attack locked starts with it unlocked.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

function(expect what pattern)
  if(NOT out MATCHES "${pattern}")
    fail("${what}")
  endif()
endfunction()

fresh_data_dir()
plant(YingsiZhengceKey 1)
plant(Guid "{\"id\":1,\"isNew\":false}")  # the opening story seen: it would cover the page
plant(SystemOpen "{\"data\":[false,false,false,false,true,true,true,true,false,false,false,false,false,false]}")
run_game("${SCRIPTS}/plant-silver.script")
expect("the planting run did not leave 3000 silver" "save Currency [^\n]*\"configId\":1,\"index\":[0-9]+,\"cnt\":0,\"bigCnt\":\"3000\"")
run_game("${SCRIPTS}/market.script")

string(FIND "${out}" "Fangshi1 [Image" rowAt)
if(rowAt LESS 0)
  fail("no dump of the first stall")
endif()
string(SUBSTRING "${out}" ${rowAt} -1 row)
string(FIND "${row}" "\nsave " saveAt)
string(SUBSTRING "${row}" 0 ${saveAt} row)
if(NOT row MATCHES "NameShow \\[Text\\] \"客栈\"")
  fail("the first row is not 客栈: ${row}")
endif()
if(NOT row MATCHES "jinbiShow \\[Text\\] \"3000\"")
  fail("客栈 does not show its price of 3000: ${row}")
endif()
if(NOT row MATCHES "OpenBtn \\[Image, Button\\]\n( +[^\n]*\n)* +RedPoint \\[Image\\]")
  fail("the open button's red dot is not active: ${row}")
endif()
expect("the stall is not open at level 1" "save Fangshi \\{\"data\":\\[\\{\"id\":1,\"lv\":1\\},\\{\"id\":0,")
expect("the silver was not all spent" "save Currency [^\n]*\"configId\":1,\"index\":[0-9]+,\"cnt\":0,\"bigCnt\":\"0\"")
expect("the income does not pop up" "GetBox\n  Pop \\[CanvasGroup\\]\n    addawardBoxShow \\[Text\\] \"\\+2\"")

fresh_data_dir()
plant(YingsiZhengceKey 1)
plant(Guid "{\"id\":1,\"isNew\":false}")
plant(Level "{\"curLevel\":5,\"catchCnt\":0,\"isPassLv\":false,\"fightBgId\":1}")
plant(YuQi "{\"lv\":1,\"isUnlock\":false}")
run_game("${SCRIPTS}/auto-attack.script")
expect("the automatic attack is not unlocked" "save YuQi \\{\"lv\":1,\"isUnlock\":true\\}")
expect("the button does not show its unlocked state" "YuQiBtn [^\n]*\n(  [^\n]*\n)*  openShow \\[Text, LangConfigSetStr\\]")
