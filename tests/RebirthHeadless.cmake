# A full clear traded in on the shipped game by automation:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DSCRIPT=FILE -DDATA_DIR=DIR -P RebirthHeadless.cmake
# Planted: consent and the opening story seen, so a new player's first screen is the main one.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
plant(YingsiZhengceKey 1)
plant(Guid "{\"id\":1,\"isNew\":false}")
run_game("${SCRIPT}")

function(expect what pattern)
  if(NOT out MATCHES "${pattern}")
    fail("${what}")
  endif()
endfunction()

# The records page: the clear's time and Power rated, one clear counted.
expect("the records page does not rate the fastest clear"
       "FastTime \\[Image\\]\n +txtFastTime \\[Text\\] \"[0-9]+小时[0-9][0-9]分钟\"\n +txtFastTimePingJia \\[Text\\] \"<#[0-9A-Fa-f]+>[^<]+</color>\"")
expect("the records page does not rate the highest Power"
       "MaxPower \\[Image\\]\n +txtMaxPower \\[Text\\] \"[1-9][0-9]*\"\n +txtMaxPowerPingJia \\[Text\\] \"<#[0-9A-Fa-f]+>[^<]+</color>\"")
expect("the records page shows a no-record look after the clear" "TimeNoPassFlag \\(inactive\\)")
expect("the records page does not count one clear" "txtPassLv \\[Text\\] \"1\"")
# The first artifact's card offers it free; after the purchase the others show their prices.
expect("the first artifact is not offered free" "resumeButton \\[Image, Button, UIResumeButton\\]\n +Label \\[Text, ColorText\\] \"免费领取\"")
expect("the first row does not show the owned look"
       "txtName \\[Text\\] \"天工宝鉴\"\n +Price \\(inactive\\)\n +icon [^\n]*\n +txtPrice [^\n]*\n +flag \\[Image\\]")
expect("the second row does not show its price" "txtName \\[Text\\] \"青锋剑穗\"\n +Price\n +icon [^\n]*\n +txtPrice \\[Text\\] \"1\"")
# The new run: the welcome toast, level 1 and the summary with the start's silver.
expect("no welcome toast after the rebirth" "MorePiaoZiTip [^\n]*\n +Text \\[Text\\] \"重入江湖，再续传奇\"")
expect("the main screen does not show level 1" "txtLevelTitle \\[Text\\] \"野猪林\"")
# (The kept cells skip silver: the only silver cell is the fixed one.)
expect("the summary does not show the start's silver"
       "yinliangItem \\[Image, Button, UIItem\\]\n.*Name \\[Text\\] \"<#000000>银两</color>\"\n +Cnt \\[Text\\] \"10万\"")
# Saved: the artifact kept, the waiting rebirth cleared, the start's silver and token.
expect("the artifact is not kept, or the waiting rebirth not cleared"
       "save ZhenWuDian [^\n]*\"restartState\":false,\"shenQiList\":\\[101\\]")
expect("the new run does not start with 100000 silver and one token"
       "save Currency [^\n]*\"configId\":1,[^}]*\"bigCnt\":\"100000\"[^\n]*\"configId\":4,[^}]*\"bigCnt\":\"1\"")
# The attribute panel names the talent the rebirth drew.
if(NOT out MATCHES "save Talent [^\n]*\"talentIdList\":\\[([0-9]+)\\]")
  fail("the rebirth drew no single talent")
endif()
expect("the attribute panel does not show the drawn talent's line"
       "Talent \\[Image\\]\n +Caption [^\n]*\n +txtTalentName \\[Text\\] \"<#E95353>[^<]+</color>（已生效）\"")
