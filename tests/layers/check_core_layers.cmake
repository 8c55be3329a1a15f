# Fails when a file of the core includes a room above its own, sits in no
# room, or sits in a room not in the list.
#
#   cmake -DCORE_DIR=core -P check_core_layers.cmake
#
# The rooms from the ground floor up, the runs at the top. A file may include
# its own room and the rooms below it; a header named without a folder is one
# beside the file, in its own room.
set(rooms text input documents exact tree draw full checks compare formats run)

file(GLOB_RECURSE files RELATIVE ${CORE_DIR} ${CORE_DIR}/*.h ${CORE_DIR}/*.cc)
set(faults "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+/" room "${file}")
  if(room STREQUAL "")
    string(APPEND faults "  ${file}: a file directly in the core, in no room\n")
    continue()
  endif()
  string(REGEX REPLACE "/$" "" room "${room}")
  list(FIND rooms "${room}" level)
  if(level EQUAL -1)
    string(APPEND faults "  ${file}: room '${room}' is not in the list of rooms\n")
    continue()
  endif()
  file(STRINGS ${CORE_DIR}/${file} includes REGEX "^#include \"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target_room "${header}")
    if(target_room STREQUAL "zelkit")
      continue()  # the public header, the API's types
    endif()
    if(NOT header MATCHES "/")
      set(target_level ${level})  # a header beside the file
    else()
      list(FIND rooms "${target_room}" target_level)
    endif()
    if(target_level EQUAL -1 OR target_level GREATER level)
      string(APPEND faults "  ${file} includes ${header}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Files out of place, or includes that run up a layer or out of the core:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "${count} files of the core sit in a room and include only their own room and rooms below it")
