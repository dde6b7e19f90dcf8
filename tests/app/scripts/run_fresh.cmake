# Runs one scripted session on a fresh data folder: GAME, DATA and SCRIPT are given.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --seed 1 --script ${SCRIPT}
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${out}\n${err}")
endif()
