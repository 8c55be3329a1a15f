# Holds a manual page to its program's --help: every long option that --help
# lists is in the page's OPTIONS, and they list no long option that --help
# lacks (other sections may name another program's options). Run by CTest
# with PROGRAM and PAGE (the configured page); see CMakeLists.txt.
execute_process(COMMAND ${PROGRAM} --help
  RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status}): ${error}")
endif()
string(REGEX MATCHALL "--[a-z][a-z0-9-]*" help_options "${help}")
list(REMOVE_DUPLICATES help_options)

# A line that starts with "." or "'" is a request to roff: one that is no
# macro of the man package is taken for one all the same, and its line is
# lost (".xml, at any depth" vanished so).
file(STRINGS ${PAGE} requests REGEX "^[.']")
foreach(request IN LISTS requests)
  if(NOT request MATCHES "^\\.(TH|SH|SS|PP|LP|P|IP|TP|HP|RS|RE|B|I|BI|BR|IB|IR|RB|RI|EX|EE|br|sp|nf|fi|\\\\\")( |$)")
    message(FATAL_ERROR "${PAGE}: a line that roff takes for a request it does not know: ${request}")
  endif()
endforeach()

# In roff a long option is written \-\-max\-rows.
file(READ ${PAGE} page)
string(FIND "${page}" "\n.SH OPTIONS\n" begin)
if(begin EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no OPTIONS section")
endif()
math(EXPR begin "${begin} + 1")
string(SUBSTRING "${page}" ${begin} -1 page)
string(FIND "${page}" "\n.SH " end)  # the next section, -1 when none
string(SUBSTRING "${page}" 0 ${end} page)
string(REGEX MATCHALL "\\\\-\\\\-[a-z]([a-z0-9]|\\\\-)*" page_options "${page}")
list(TRANSFORM page_options REPLACE "\\\\" "")
list(REMOVE_DUPLICATES page_options)

set(undocumented ${help_options})
list(REMOVE_ITEM undocumented ${page_options})
set(unknown ${page_options})
list(REMOVE_ITEM unknown ${help_options})
if(undocumented OR unknown OR NOT help_options)
  message(FATAL_ERROR "${PAGE} against ${PROGRAM} --help:\n"
    "  in --help, not in the page: ${undocumented}\n"
    "  in the page, not in --help: ${unknown}")
endif()
message(STATUS "${PAGE} names the options of --help: ${help_options}")
