# The HTML manual of the build: one UTF-8 page in Japanese with the README's
# sections for users (their Japanese text intact) and none of the
# developers', and every picture it shows beside it. Run by CTest with
# MANUAL; see CMakeLists.txt.
if(NOT EXISTS ${MANUAL})
  message(FATAL_ERROR "no manual at ${MANUAL}")
endif()
file(READ ${MANUAL} manual)
set(faults "")
foreach(expected IN ITEMS
    "<meta charset=\"utf-8\">" "<html lang=\"ja\">"
    "<h2>What it does</h2>" "<h2>The window</h2>" "<h3>The analysis window</h3>"
    "<h2>In the browser: one offline page</h2>" "<h2>Command line</h2>" "<h2>Checks</h2>"
    "ヘルプ &gt; 操作方法" "<code>multi-multi</code>" "【請求項１】")
  string(FIND "${manual}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND faults "lacks ${expected}")
  endif()
endforeach()
foreach(unwanted IN ITEMS "<h2>Installing</h2>" "<h2>Layout</h2>" "<h2>Building by hand</h2>"
    "<h2>Limits, benchmarks and fuzzing</h2>")
  string(FIND "${manual}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "holds ${unwanted}")
  endif()
endforeach()

get_filename_component(folder ${MANUAL} DIRECTORY)
string(REGEX MATCHALL "<img src=\"[^\"]*\"" pictures "${manual}")
if(NOT pictures)
  list(APPEND faults "shows no picture")
endif()
foreach(picture IN LISTS pictures)
  string(REGEX REPLACE "^<img src=\"(.*)\"$" "\\1" path "${picture}")
  if(NOT EXISTS ${folder}/${path})
    list(APPEND faults "shows ${path}, which is not beside it")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${MANUAL}:\n  ${faults}")
endif()
