# The storage tower on the shipped game by automation:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DSCRIPT=FILE -DDATA_DIR=DIR -P TowerHeadless.cmake
# Planted: consent, the feature open (its flag is the 13th of the feature document), 3 剑木 and
# a 铁剑 of index 17, worn.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
plant(YingsiZhengceKey 1)
plant(Guid "{\"id\":1,\"isNew\":false}")  # the opening story seen
plant(SystemOpen "{\"data\":[false,false,false,false,false,false,false,false,false,false,false,false,true]}")
plant(Currency "{\"data\":[{\"configId\":1,\"index\":0,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":2,\"index\":1,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":3,\"index\":2,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":4,\"index\":3,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":5,\"index\":4,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":6,\"index\":5,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":7,\"index\":6,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":8,\"index\":7,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":9,\"index\":8,\"cnt\":0,\"bigCnt\":\"3\",\"unlock\":true,\"isNew\":false},{\"configId\":10,\"index\":9,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":11,\"index\":10,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":12,\"index\":11,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":13,\"index\":12,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":14,\"index\":13,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":15,\"index\":14,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":16,\"index\":15,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":17,\"index\":16,\"cnt\":0,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false},{\"configId\":10010,\"index\":17,\"cnt\":1,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false}],\"index\":18,\"restartRewards\":[]}")
plant(Equipment "{\"equipWeaponIndex\":17,\"equipHuJiaIndex\":0,\"jianCriticalLv\":1,\"qiangCriticalLv\":1,\"daoCriticalLv\":1,\"equipItems\":[]}")
run_game("${SCRIPT}")

function(expect what pattern)
  if(NOT out MATCHES "${pattern}")
    fail("${what}")
  endif()
endfunction()

# The unlock panel had replaced the tower, and closed after the unlock: no panel is left.
string(FIND "${out}" "OpenPanelMgr [UIOpenPanelMgr]" managerAt)
string(FIND "${out}" "Slot101 [" slotAt)
if(managerAt LESS 0 OR slotAt LESS managerAt)
  fail("no dump of the panel manager after the unlock")
endif()
math(EXPR length "${slotAt} - ${managerAt}")
string(SUBSTRING "${out}" ${managerAt} ${length} manager)
if(manager MATCHES "UILingLong")
  fail("a tower panel is still open after the unlock: ${manager}")
endif()
# The tower opened again after the unlock: slot 101 open and empty, slot 102 locked at 1.
expect("slot 101 is not open and empty"
       "Slot101 [^\n]*\n(  [^\n]*\n)*  EmptyFlag \\[Text, LangConfigSetStr\\] \"空\"\n  LockMask \\(inactive\\)")
expect("slot 102 does not show its cost of 1 and the red dot"
       "Slot102 [^\n]*\n(  [^\n]*\n)*  LockMask \\[Image\\]\n    resumeIcon [^\n]*\n    txtUnlockCnt \\[Text\\] \"1\"\n  RedDot \\[Image\\]")
expect("the box does not show 2 剑木 left" "CurrencyBox [^\n]*\n  Icon [^\n]*\n  Cnt \\[Text\\] \"2\"")
expect("no question before storing the worn sword" "Ps \\[Text\\] \"<#ffffff>铁剑</color>正在穿戴")
expect("slot 101 does not hold the sword of index 17"
       "save LingLongTa [^\n]*\\{\"slotId\":101,\"saveItem\":\\{\"configId\":10010,\"index\":17,")
expect("the sword is still worn" "save Equipment \\{\"equipWeaponIndex\":0,")
# Taken out, the sword is a piece of the bag again under the next running index.
expect("the sword is not back in the bag under index 18" "save Currency [^\n]*\\{\"configId\":10010,\"index\":18,")
expect("slot 101 is not empty after the take-out" "save LingLongTa [^\n]*\\{\"slotId\":101,\"saveItem\":\\{\"configId\":0,")
