# Fails when a file of the core or of its public headers takes what belongs
# to the program that links the library: threads, the allocator's policy,
# processor affinity, or processor-specific instructions.
#
#   cmake "-DDIRS=core;include" -P check_core_leaves_host_alone.cmake
#
# A function that reads a text and returns a report starts no thread and
# changes nothing of the process that calls it; a host that wants several
# texts checked at once runs them on threads of its own. The searches and
# the decoders are plain code that every compiler builds for every machine.
set(forbidden
  "std::j?thread" "#include <thread>" "pthread_" "mallopt" "madvise" "sched_setaffinity"
  "<immintrin\\.h>" "<emmintrin\\.h>" "<tmmintrin\\.h>" "__builtin_cpu_supports")
string(JOIN "|" any ${forbidden})

set(faults "")
set(count 0)
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.cc ${dir}/*.in)
  foreach(file IN LISTS files)
    math(EXPR count "${count} + 1")
    file(STRINGS ${file} lines REGEX "${any}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      string(APPEND faults "  ${file}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "The library takes what belongs to its host (threads, allocator, affinity, "
                      "processor-specific code):\n${faults}")
endif()
message(STATUS "${count} files of the library start no thread, set no process policy and have no "
               "processor-specific code")
