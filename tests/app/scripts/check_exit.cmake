# Runs COMMAND (a ;-list) and checks its exit code is EXPECTED and its error output holds TEXT.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code EQUAL EXPECTED)
  message(FATAL_ERROR "exit code ${code}, wanted ${EXPECTED}\n${err}")
endif()
string(FIND "${err}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "error output lacks '${TEXT}':\n${err}")
endif()
