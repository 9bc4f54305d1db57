# Runs FIRST and SECOND (lists) and checks that both exit 0 with the same exit line. Each run
# starts from nothing saved: the data directory DATA_DIR, which holds both runs' own, is emptied.
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(COMMAND ${FIRST} RESULT_VARIABLE first_status OUTPUT_VARIABLE first_line ERROR_VARIABLE first_error)
execute_process(COMMAND ${SECOND} RESULT_VARIABLE second_status OUTPUT_VARIABLE second_line ERROR_VARIABLE second_error)
if(NOT first_status EQUAL 0 OR NOT second_status EQUAL 0)
  message(FATAL_ERROR "exit statuses ${first_status} and ${second_status}\n${first_error}\n${second_error}")
endif()
if(NOT first_line MATCHES "\"score\":[1-9]")
  message(FATAL_ERROR "the first run scored nothing: ${first_line}")
endif()
if(NOT first_line STREQUAL second_line)
  message(FATAL_ERROR "different exit lines:\n${first_line}${second_line}")
endif()
