# The duel exchange shop of the shipped game by automation:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DSCRIPT=FILE -DDATA_DIR=DIR -P ExchangeHeadless.cmake
# A player with the duel feature open and 100 YanWuLing buys the second entry (item 40401 for 40;
# the first is used on receipt) and hands it back for half its price.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
plant(YingsiZhengceKey 1)
# The opening story already seen: it would cover the main screen.
plant(Guid "{\"id\":1,\"isNew\":false}")
plant(SystemOpen "{\"data\":[false,false,false,false,false,false,false,false,false,true,false,false,false,false]}")
set(purse "")
foreach(id RANGE 1 17)
  set(amount 0)
  if(id EQUAL 5)
    set(amount 100)
  endif()
  math(EXPR index "${id} - 1")
  string(APPEND purse "{\"configId\":${id},\"index\":${index},\"cnt\":0,\"bigCnt\":\"${amount}\",\"unlock\":true,\"isNew\":false},")
endforeach()
string(REGEX REPLACE ",$" "" purse "${purse}")
plant(Currency "{\"data\":[${purse}],\"index\":17,\"restartRewards\":[]}")
run_game("${SCRIPT}")

string(FIND "${out}" "UIDuiJue_YanWuPanel" pageAt)
if(pageAt LESS 0)
  fail("the exchange page was never dumped")
endif()
string(SUBSTRING "${out}" ${pageAt} -1 page)
# The bought row shows its hand-back button (the others keep theirs hidden).
if(NOT page MATCHES "\n *btnHuiShou \\[")
  fail("the dumped page shows no hand-back button")
endif()
if(NOT out MATCHES "save Currency ([^\n]*)")
  fail("the currency document was not printed")
endif()
set(saved "${CMAKE_MATCH_1}")
if(NOT saved MATCHES "\"configId\":5,\"index\":4,\"cnt\":0,\"bigCnt\":\"80\"")
  fail("YanWuLing is not 80 after the purchase and the hand-back: ${saved}")
endif()
if(saved MATCHES "\"configId\":40401,")
  fail("a piece of item 40401 is still held: ${saved}")
endif()
