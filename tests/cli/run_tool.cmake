# Runs the built zelkit-tree once, as a user would, and checks its exit status,
# its standard output (byte for byte) and its standard error.
#
#   cmake -DTOOL=<zelkit-tree> -DEXPECTED_STATUS=<n> [-DARGS=<options before FILE>]
#         [-DFILE=<input given as an argument> | -DSTDIN=<input fed to standard input>]
#         [-DEXPECTED_OUTPUT=<file>] [-DEXPECTED_ERROR=<regex>] -P run_tool.cmake
if(DEFINED STDIN)
  execute_process(COMMAND "${TOOL}" ${ARGS} INPUT_FILE "${STDIN}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND "${TOOL}" ${ARGS} "${FILE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()

if(NOT status STREQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\nstderr: ${err}")
endif()
if(DEFINED EXPECTED_OUTPUT)
  file(READ "${EXPECTED_OUTPUT}" expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "standard output:\n${out}\nexpected:\n${expected}")
  endif()
endif()
if(DEFINED EXPECTED_ERROR AND NOT err MATCHES "${EXPECTED_ERROR}")
  message(FATAL_ERROR "standard error:\n${err}\nexpected to match: ${EXPECTED_ERROR}")
endif()
