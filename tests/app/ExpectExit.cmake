# Runs COMMAND (a list) and checks its exit status and that its standard error holds MESSAGE.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status ERROR_VARIABLE error OUTPUT_VARIABLE output)
if(NOT status EQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\n${output}${error}")
endif()
string(FIND "${error}" "${MESSAGE}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "standard error lacks \"${MESSAGE}\":\n${error}")
endif()
