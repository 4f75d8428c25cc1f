# What the command-line checks on real save files share (include() it after the -D settings
# GAME, SAVE_TOOL, FIXTURES and DATA_DIR).

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

# DATA_DIR, empty.
function(fresh_data_dir)
  file(REMOVE_RECURSE "${DATA_DIR}")
  file(MAKE_DIRECTORY "${DATA_DIR}")
endfunction()

# Stores TEXT under KEY in DATA_DIR as an earlier run would have.
function(plant key text)
  execute_process(COMMAND "${SAVE_TOOL}" --encode ${key} "${text}" --data-dir "${DATA_DIR}" RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    fail("the save tool did not plant ${key}")
  endif()
endfunction()

# Runs the game headless on DATA_DIR with the fixture clock and a script (a path, or a name in
# FIXTURES); sets `out` (stdout) and `all` (stdout and stderr) in the caller. The run must end
# with exit code 0, and no error line may appear unless ALLOW_ERRORS is given.
function(run_game script)
  if(NOT IS_ABSOLUTE "${script}")
    set(script "${FIXTURES}/${script}")
  endif()
  execute_process(COMMAND "${GAME}" --headless --seed 7 --data-dir "${DATA_DIR}" --settings "${FIXTURES}/clock.json"
                          --script "${script}"
                  OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE code)
  message("${o}${e}")
  if(NOT code EQUAL 0)
    fail("the run of ${script} ended with ${code}")
  endif()
  if(NOT ARGV1 STREQUAL "ALLOW_ERRORS" AND "${o}\n${e}" MATCHES "(^|\n)\\[error\\][^\n]*")
    fail("the run of ${script} printed an error line: ${CMAKE_MATCH_0}")
  endif()
  set(out "${o}" PARENT_SCOPE)
  set(all "${o}\n${e}" PARENT_SCOPE)
endfunction()
