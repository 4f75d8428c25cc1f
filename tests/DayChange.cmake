# The day change of a headless run on a planted data folder:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DDATA_DIR=DIR -P DayChange.cmake
# The last day check was on 3/15/2024 and the game starts at 4/15/2024 11:59:00 PM: the same day
# of a later month is a new day (days played 2, sign-in day 2), and the midnight timer's check
# two seconds after midnight is the next one (3 and day 3).
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
set(stamp "3/15/2024 9:00:00 AM")
plant(LoginTime "{\"preloginTime\":\"${stamp}\",\"lastOnlineTime\":\"${stamp}\",\"curTime\":\"${stamp}\"}")

run_game(day.script)

# Both prints, in order: the days played (first counter) and the sign-in day.
string(REGEX MATCHALL "save Xianzhi [^\n]*" counters "${out}")
string(REGEX MATCHALL "save Qitiandenglu [^\n]*" calendars "${out}")
list(LENGTH counters n)
list(LENGTH calendars m)
if(NOT n EQUAL 2 OR NOT m EQUAL 2)
  fail("expected two prints of Xianzhi and Qitiandenglu, got ${n} and ${m}")
endif()
foreach(i 0 1)
  math(EXPR expected "${i} + 2")
  list(GET counters ${i} c)
  list(GET calendars ${i} q)
  if(NOT c MATCHES "\"_list\":\\[{\"id\":1,\"cnt\":${expected}}")
    fail("print ${i}: the days played are not ${expected}: ${c}")
  endif()
  if(NOT q MATCHES "\"day\":${expected},\"award_cnt\":1,")
    fail("print ${i}: the sign-in is not on day ${expected} with its reward open: ${q}")
  endif()
endforeach()
