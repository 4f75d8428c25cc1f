# A returning player on the shipped content, headless with the advertising stand-in and the
# stand-in back end for the server time the sign-in claim asks for:
#   cmake -DGAME=wuxia-idle -DSAVE_TOOL=wuxia-save -DBACKEND=wuxia-backend -DFIXTURES=DIR -DDATA_DIR=DIR
#         -P ReturningPlayerHeadless.cmake
# Consent is planted (no first-start panel), the last heartbeat was an hour before the clock
# (3600 s less the 300 that do not count: 55 of 480 minutes) and day 2 of the sign-in is open.
include("${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake")

fresh_data_dir()
set(work "${DATA_DIR}-backend")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(stamp "3/7/2024 8:05:01 PM")
plant(YingsiZhengceKey 1)
# The opening story already seen: it would cover the main screen.
plant(Guid "{\"id\":1,\"isNew\":false}")
plant(LoginTime "{\"preloginTime\":\"3/7/2024 9:00:00 PM\",\"lastOnlineTime\":\"${stamp}\",\"curTime\":\"${stamp}\"}")
plant(Qitiandenglu "{\"prelogin\":\"3/6/2024 9:00:00 PM\",\"day\":2,\"award_cnt\":1,\"loopid\":0,\"lastGetRewardDateTime\":\"3/6/2024 9:00:00 PM\",\"lastDay\":1}")

# The stand-in runs in the background while the game plays; its settings point the game at it,
# with the game clock and the advert length of this run laid over them.
execute_process(COMMAND sh -c "\"$0\" --port 0 --port-file \"$1/port\" --settings-out \"$1/B.json\" --config \"$2\" >\"$1/backend.log\" 2>&1 & echo $! >\"$1/pid\""
                        "${BACKEND}" "${work}" "${FIXTURES}/backend.json")
foreach(i RANGE 100)
  if(EXISTS "${work}/B.json")
    file(READ "${work}/B.json" settings)
    if(settings MATCHES "gameApiBase")
      break()
    endif()
  endif()
  execute_process(COMMAND sleep 0.05)
endforeach()
file(READ "${work}/pid" backendPid)
string(STRIP "${backendPid}" backendPid)
if(NOT settings MATCHES "gameApiBase")
  execute_process(COMMAND kill ${backendPid})
  fail("the stand-in back end did not start")
endif()
string(JSON settings SET "${settings}" automation "{\"clock\": \"3/7/2024 9:05:01 PM\"}")
string(JSON settings SET "${settings}" ads "{\"showSeconds\": 0.5}")
file(WRITE "${work}/settings.json" "${settings}")
execute_process(COMMAND "${GAME}" --headless --seed 7 --data-dir "${DATA_DIR}" --settings "${work}/settings.json"
                        --script "${FIXTURES}/returning.script"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
execute_process(COMMAND kill ${backendPid})
message("${out}${err}")
if(NOT code EQUAL 0)
  fail("the run ended with ${code}")
endif()
if("${out}\n${err}" MATCHES "(^|\n)\\[error\\][^\n]*")
  fail("the run printed an error line: ${CMAKE_MATCH_0}")
endif()
file(REMOVE_RECURSE "${work}")

# The first dump: the offline panel with its minutes.
string(FIND "${out}" "save OfflineReward" savedAt)
if(savedAt LESS 0)
  fail("the offline reward was never printed")
endif()
string(SUBSTRING "${out}" 0 ${savedAt} first)
if(NOT first MATCHES "UIOfflineRewardPanel" OR NOT first MATCHES "55/480|55[^\n]*480")
  fail("the first dump does not show the offline panel with 55 of 480 minutes")
endif()
if(first MATCHES "UIQitiandengluPanel")
  fail("the sign-in opened before the offline panel closed")
endif()
if(NOT out MATCHES "save OfflineReward \\{\"OfflineTime\":0,")
  fail("the advert did not pay the offline reward")
endif()
string(SUBSTRING "${out}" ${savedAt} -1 after)
string(FIND "${after}" "save Qitiandenglu" claimAt)
string(SUBSTRING "${after}" 0 ${claimAt} second)
if(NOT second MATCHES "UIQitiandengluPanel" OR second MATCHES "UIOfflineRewardPanel \\[")
  fail("the dump after the offline panel does not show the sign-in alone")
endif()
if(NOT out MATCHES "save Qitiandenglu \\{[^\n]*\"day\":2,\"award_cnt\":0,[^\n]*\"lastGetRewardDateTime\":\"3/7/2024 9:0[0-9]:[0-9][0-9] PM\",\"lastDay\":2\\}")
  fail("the sign-in document does not hold today's claim")
endif()

# The lucky silver: 50000 times a factor of 2 to 5.
string(REGEX MATCHALL "Currency.GetValue [0-9]+" values "${out}")
list(LENGTH values n)
if(NOT n EQUAL 2)
  fail("expected two silver prints, got ${n}: ${values}")
endif()
list(GET values 0 before)
list(GET values 1 later)
string(REGEX MATCH "[0-9]+$" before "${before}")
string(REGEX MATCH "[0-9]+$" later "${later}")
math(EXPR gain "${later} - ${before}")
if(NOT gain EQUAL 100000 AND NOT gain EQUAL 150000 AND NOT gain EQUAL 200000 AND NOT gain EQUAL 250000)
  fail("the lucky silver paid ${gain}, not 50000 times 2 to 5")
endif()
