# The day change of a headless run on a planted data folder:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DFIXTURES=DIR -DDATA_DIR=DIR -P DayChange.cmake
# The last day check was on 3/15/2024 and the game starts at 4/15/2024 11:59:00 PM: the same day
# of a later month is a new day (days played 2, sign-in day 2), and the midnight timer's check
# two seconds after midnight is the next one (3 and day 3).
function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(stamp "3/15/2024 9:00:00 AM")
execute_process(COMMAND "${SAVE_TOOL}" --encode LoginTime
                        "{\"preloginTime\":\"${stamp}\",\"lastOnlineTime\":\"${stamp}\",\"curTime\":\"${stamp}\"}"
                        --data-dir "${DATA_DIR}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  fail("the save tool did not plant LoginTime")
endif()

execute_process(COMMAND "${GAME}" --headless --seed 7 --data-dir "${DATA_DIR}" --settings "${FIXTURES}/clock.json"
                        --script "${FIXTURES}/day.script"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
message("${out}${err}")
if(NOT code EQUAL 0)
  fail("the run ended with ${code}")
endif()
if("${out}\n${err}" MATCHES "(^|\n)\\[error\\][^\n]*")
  fail("the run printed an error line: ${CMAKE_MATCH_0}")
endif()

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
