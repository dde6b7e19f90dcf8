# Plays SCRIPT on a fresh data folder DATA with the game RECORDER (a ;-list: an emulator may
# come first), then plays the one replay it kept with the game PLAYER: the match must come out
# as recorded. With a native and a cross-built game, both ways round, this shows that the two
# processors play the same match.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${RECORDER} --headless --data-dir ${DATA} --seed 3 --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the recorded session failed: exit ${code}\n${out}\n${err}")
endif()
file(GLOB replays ${DATA}/replays/match-*.replay)
list(LENGTH replays count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} replays kept, expected 1: ${replays}")
endif()
execute_process(COMMAND ${PLAYER} --headless --replay ${replays} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "final score [0-9]+ - [0-9]+ \\(as recorded\\)")
  message(FATAL_ERROR "recorded by ${RECORDER}, played by ${PLAYER}: exit ${code}\n${out}\n${err}")
endif()
message(STATUS "${out}")
