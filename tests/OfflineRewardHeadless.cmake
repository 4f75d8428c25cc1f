# The offline reward of a headless run on a planted data folder:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DDATA_DIR=DIR -P OfflineRewardHeadless.cmake
# The last heartbeat was one hour before the game clock, the automatic attack is unlocked and the
# first stall open (2 silver a second in the shipped content): 3600 s away less the 300 s that do
# not count is 3300 s; the stalls pay 0.5 x 3300 x 2, the refreshes are 40 x 3300 / 28800, the
# fights pay a positive amount; the claim empties the store.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
set(stamp "3/7/2024 8:05:01 PM")
foreach(doc
    "LoginTime|{\"preloginTime\":\"3/7/2024 9:00:00 PM\",\"lastOnlineTime\":\"${stamp}\",\"curTime\":\"${stamp}\"}"
    "YuQi|{\"lv\":1,\"isUnlock\":true}"
    "Fangshi|{\"data\":[{\"id\":1,\"lv\":1},{\"id\":0,\"lv\":0},{\"id\":0,\"lv\":0}],\"get_time\":0}")
  string(FIND "${doc}" "|" bar)
  string(SUBSTRING "${doc}" 0 ${bar} key)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${doc}" ${start} -1 text)
  plant(${key} "${text}")
endforeach()

run_game(offline.script)

string(REGEX MATCHALL "save OfflineReward [^\n]*" prints "${out}")
list(LENGTH prints n)
if(NOT n EQUAL 2)
  fail("expected two prints of OfflineReward, got ${n}")
endif()
list(GET prints 0 first)
if(NOT first MATCHES "\\{\"OfflineTime\":3300,\"yuqiReward\":\"[1-9][0-9]*\",\"fangshiReward\":\"3300\",\"refreshCntReward\":4,\"isOverLimit\":false\\}")
  fail("the computed reward is not the one of 3300 s: ${first}")
endif()
list(GET prints 1 second)
if(NOT second MATCHES "\\{\"OfflineTime\":0,\"yuqiReward\":\"0\",\"fangshiReward\":\"0\",\"refreshCntReward\":0,\"isOverLimit\":false\\}")
  fail("the claim did not empty the store: ${second}")
endif()
