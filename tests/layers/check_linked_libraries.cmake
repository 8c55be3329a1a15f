# Fails when a program links a library it is to load only when needed.
#
#   cmake -DPROGRAMS="a;b" -DUNLINKED="libzip;libgvc" -P check_linked_libraries.cmake
#
# Reads each program's dynamic section (readelf -d) for its NEEDED entries.
find_program(READELF readelf REQUIRED)
set(faults "")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${program}
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf cannot read ${program}")
  endif()
  foreach(library IN LISTS UNLINKED)
    if(dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[${library}[.-]")
      string(APPEND faults "  ${program} links ${library}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Libraries linked that are to be loaded when needed:\n${faults}")
endif()
