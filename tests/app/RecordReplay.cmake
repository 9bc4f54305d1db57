# Records RECORD (a list: a run of the bot) into DATA_DIR/run.jsonl and replays it headless with
# PROGRAM: the same exit line and the same saved values. Then the recording altered three ways:
# a press taken out diverges, named by the first checked frame after it (exit 3); a
# file cut short and a file of another version are one error line each (exit 2). Last, a replay
# into a directory that holds progress is refused, the progress untouched.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(recording "${DATA_DIR}/run.jsonl")

function(run name)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${name}_status "${status}" PARENT_SCOPE)
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

# The one error line of a run that must fail with STATUS, holding MESSAGE.
function(expect_one_error name status message)
  if(NOT ${name}_status EQUAL status)
    message(FATAL_ERROR "${name}: exit status ${${name}_status}, expected ${status}\n${${name}_err}")
  endif()
  string(REGEX MATCHALL "\n" lines "${${name}_err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1 OR NOT "${${name}_err}" MATCHES "^pellucorva: ")
    message(FATAL_ERROR "${name}: not one error line:\n${${name}_err}")
  endif()
  string(FIND "${${name}_err}" "${message}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: the error lacks \"${message}\":\n${${name}_err}")
  endif()
endfunction()

run(recorded ${RECORD} --record "${recording}" --data-dir "${DATA_DIR}/recorded")
# On the window's own clock the bot may stand at a new game's score 0 when the run ends: a game
# it started is what shows that it played.
if(NOT recorded_status EQUAL 0 OR NOT recorded_out MATCHES "\"games\":[1-9]")
  message(FATAL_ERROR "the recorded run failed or the bot played no game (${recorded_status}):\n${recorded_out}${recorded_err}")
endif()
run(replayed ${PROGRAM} --headless --replay "${recording}" --data-dir "${DATA_DIR}/replayed")
if(NOT replayed_status EQUAL 0)
  message(FATAL_ERROR "the replay failed (${replayed_status}):\n${replayed_err}")
endif()
if(NOT recorded_out STREQUAL replayed_out)
  message(FATAL_ERROR "different exit lines:\n${recorded_out}${replayed_out}")
endif()
file(READ "${DATA_DIR}/recorded/prefs.json" recorded_prefs)
file(READ "${DATA_DIR}/replayed/prefs.json" replayed_prefs)
if(NOT recorded_prefs STREQUAL replayed_prefs)
  message(FATAL_ERROR "different saved values:\n${recorded_prefs}\n${replayed_prefs}")
endif()

# With ALSO_IN_WINDOW, the replay in a window (its own input off) ends the same way too.
if(ALSO_IN_WINDOW)
  run(windowed ${PROGRAM} --replay "${recording}" --data-dir "${DATA_DIR}/windowed")
  if(NOT windowed_status EQUAL 0 OR NOT windowed_out STREQUAL recorded_out)
    message(FATAL_ERROR "the replay in a window differs (${windowed_status}):\n${recorded_out}${windowed_out}${windowed_err}")
  endif()
  file(READ "${DATA_DIR}/windowed/prefs.json" windowed_prefs)
  if(NOT windowed_prefs STREQUAL recorded_prefs)
    message(FATAL_ERROR "different saved values after the replay in a window")
  endif()
endif()

# A press on the board (after the start-up) that never came. On the window's own clock, which
# presses the bot made, and whether the board needed the one taken out, follow the machine's
# speed: there the fixed-delta recordings stand for this check.
if(NOT WINDOW_CLOCK)
  file(STRINGS "${recording}" lines)
  set(altered "")
  set(removed "")
  foreach(line IN LISTS lines)
    if(NOT removed AND line MATCHES "\"f\":([0-9]+),\"in\":\\[.*\"button\":\\[0,true\\]" AND CMAKE_MATCH_1 GREATER 300)
      set(removed ${CMAKE_MATCH_1})
      # A wheel turned by nothing in its place: the line keeps its delta and its other input.
      string(REPLACE "{\"button\":[0,true]}" "{\"wheel\":0.0}" line "${line}")
    endif()
    string(APPEND altered "${line}\n")
  endforeach()
  if(NOT removed)
    message(FATAL_ERROR "the recording holds no press after frame 300")
  endif()
  file(WRITE "${DATA_DIR}/altered.jsonl" "${altered}")
  run(altered ${PROGRAM} --headless --replay "${DATA_DIR}/altered.jsonl")
  expect_one_error(altered 3 "the replay differs from the recording at frame ")
  if(NOT altered_err MATCHES "(the board.s checksum)")
    message(FATAL_ERROR "the altered replay was not caught by a checksum:\n${altered_err}")
  endif()
  string(REGEX MATCH "at frame ([0-9]+)" named "${altered_err}")
  set(frame ${CMAKE_MATCH_1})
  math(EXPR past "${frame} % 60")
  if(frame LESS removed OR NOT past EQUAL 0)
    message(FATAL_ERROR "the press of frame ${removed} was taken out, and frame ${frame} named")
  endif()
endif()

file(READ "${recording}" head LIMIT 300)
file(WRITE "${DATA_DIR}/cut.jsonl" "${head}")
run(cut ${PROGRAM} --headless --replay "${DATA_DIR}/cut.jsonl")
expect_one_error(cut 2 "cut.jsonl: line 1: not JSON")

file(READ "${recording}" whole)
string(REPLACE "{\"version\":1," "{\"version\":99," other "${whole}")
file(WRITE "${DATA_DIR}/other.jsonl" "${other}")
run(other ${PROGRAM} --headless --replay "${DATA_DIR}/other.jsonl")
expect_one_error(other 2 "it is a recording of version 99; this build replays version 1")

# A replay never starts in, nor writes over, a directory that holds a player's progress.
run(over ${PROGRAM} --headless --replay "${recording}" --data-dir "${DATA_DIR}/recorded")
expect_one_error(over 2 "recorded is not empty; a replay starts from its recording's values")
file(READ "${DATA_DIR}/recorded/prefs.json" kept_prefs)
if(NOT kept_prefs STREQUAL recorded_prefs)
  message(FATAL_ERROR "the replay wrote over the recorded run's values")
endif()
