# The bag page on the shipped game by automation:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DSCRIPT=FILE -DDATA_DIR=DIR -P BagHeadless.cmake
# Planted: consent, the opening story seen, the bag feature open (the 4th flag of the feature
# document) and the fourth mission current, so pieces can be sold.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
plant(YingsiZhengceKey 1)
plant(Guid "{\"id\":1,\"isNew\":false}")
plant(SystemOpen "{\"data\":[false,false,false,true]}")
plant(Mission "{\"curMissionId\":4,\"curMissionTarValue\":0,\"isAllFinish\":false,\"defeatProgress\":[]}")
run_game("${SCRIPT}")

function(expect what pattern)
  if(NOT out MATCHES "${pattern}")
    fail("${what}")
  endif()
endfunction()

# The list, newest first: the 铁剑 given last, then the 木剑.
expect("the list does not show the two swords newest first"
       "Content [^\n]*\n  bagItem10010 \\[[^\n]*UIBagItem[^\n]*\n(    [^\n]*\n)*  bagItem10000 \\[")
expect("the list does not name the 铁剑" "txtName \\[Text\\] \"<#[0-9a-fA-F]+>铁剑</color>\"")
expect("the worn sword's button does not offer to take it off" "btnWear [^\n]*\n  Label \\[Text\\] \"卸下了\"")
expect("the sell dialog does not show the price 90" "txtPrice \\[Text\\] \"90\"")
# Silver before and after the sale.
string(REGEX MATCHALL "Currency.GetValue [0-9]+" silver "${out}")
list(LENGTH silver n)
if(NOT n EQUAL 2)
  fail("the silver was not printed before and after: ${silver}")
endif()
list(GET silver 0 before)
list(GET silver 1 after)
string(REGEX REPLACE "[^0-9]" "" before "${before}")
string(REGEX REPLACE "[^0-9]" "" after "${after}")
math(EXPR gained "${after} - ${before}")
if(NOT gained EQUAL 90)
  fail("selling the 木剑 paid ${gained}, not 90")
endif()
# The 铁剑 (the second piece given, after the 17 currency records) is worn; the 木剑 is gone
# and its pool row 1113 is on sale.
if(NOT out MATCHES "save Currency [^\n]*\\{\"configId\":10010,\"index\":([0-9]+),")
  fail("the 铁剑 is not in the bag")
endif()
set(swordIndex "${CMAKE_MATCH_1}")
expect("the 铁剑 is not worn" "save Equipment \\{\"equipWeaponIndex\":${swordIndex},")
if(out MATCHES "save Currency [^\n]*\"configId\":10000,")
  fail("the sold 木剑 is still in the bag")
endif()
expect("the sold 木剑 is not on sale" "save Shop [^\n]*\\{\"index\":[0-9]+,\"id\":1113,")
