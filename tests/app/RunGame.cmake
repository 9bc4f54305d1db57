# run_game(LABEL DATA_DIR [ARG...]): runs COMMAND (a list) with the ARGs and --data-dir DATA_DIR;
# it must exit 0. The output and the error stream are left in run_output and run_error.
function(run_game label data_dir)
  execute_process(COMMAND ${COMMAND} ${ARGN} --data-dir "${data_dir}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${label}: exit status ${status}\n${output}${error}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
  set(run_error "${error}" PARENT_SCOPE)
endfunction()
