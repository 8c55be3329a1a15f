# Makes the HTML manual from the Japanese manual in MANUAL_DIR (its Markdown
# files in the order of their names), turned into HTML by cmark, inside one
# page that declares UTF-8 and Japanese; the pictures it shows are copied
# beside it, at the paths they have in the repository, so that the page finds
# docs/window.png where the Markdown, read in the repository, finds
# ../../window.png. Run at build time (see ../CMakeLists.txt) with
# MANUAL_DIR, SOURCE_DIR (the repository), CMARK, TEMPLATE, VERSION and
# OUTPUT_DIR; OUTPUT_DIR is made anew.

file(GLOB manual_files ${MANUAL_DIR}/*.md)
list(SORT manual_files)
if(NOT manual_files)
  message(FATAL_ERROR "${MANUAL_DIR} holds no manual")
endif()

# Each file's title and the lines under it are for a reader of the
# repository (which version this is, where the other language is); the page
# has its own title, so each file is taken from its first section on.
set(markdown "")
foreach(manual_file IN LISTS manual_files)
  file(READ ${manual_file} text)
  string(FIND "${text}" "\n## " begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "${manual_file} has no section '## …'")
  endif()
  math(EXPR begin "${begin} + 1")
  string(SUBSTRING "${text}" ${begin} -1 text)
  string(APPEND markdown "${text}\n\n")
endforeach()

file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
set(markdown_file ${OUTPUT_DIR}/.manual.md)
file(WRITE ${markdown_file} "${markdown}")
execute_process(COMMAND ${CMARK} --to html ${markdown_file}
  RESULT_VARIABLE status OUTPUT_VARIABLE BODY ERROR_VARIABLE error)
file(REMOVE ${markdown_file})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CMARK} failed (${status}): ${error}")
endif()

# A line of Markdown that breaks between two Japanese characters is one run
# of text: a browser would show the break as a blank, which Japanese does not
# have. So such breaks go, outside <pre>, where every line break is kept; a
# break beside a Latin letter stays a blank, as in "ツール zelkit-tree".
function(join_japanese_lines segment out)
  set(before "")
  while(NOT segment STREQUAL before)
    set(before "${segment}")
    string(REGEX REPLACE "([^ -~\n])\n *([^ -~\n<])" "\\1\\2" segment "${segment}")
  endwhile()
  set(${out} "${segment}" PARENT_SCOPE)
endfunction()
set(rest "${BODY}")
set(BODY "")
while(NOT rest STREQUAL "")
  string(FIND "${rest}" "<pre" begin)
  if(begin EQUAL -1)
    join_japanese_lines("${rest}" text)
    string(APPEND BODY "${text}")
    break()
  endif()
  string(SUBSTRING "${rest}" 0 ${begin} text)
  join_japanese_lines("${text}" text)
  string(APPEND BODY "${text}")
  string(SUBSTRING "${rest}" ${begin} -1 rest)
  string(FIND "${rest}" "</pre>" end)
  math(EXPR end "${end} + 6")
  string(SUBSTRING "${rest}" 0 ${end} text)
  string(APPEND BODY "${text}")
  string(SUBSTRING "${rest}" ${end} -1 rest)
endwhile()

# The pictures: only files of the repository's docs/, named relative to the
# manual's folder; the page names them relative to itself.
string(REGEX MATCHALL "<img src=\"[^\"]*\"" pictures "${BODY}")
list(REMOVE_DUPLICATES pictures)
foreach(picture IN LISTS pictures)
  string(REGEX REPLACE "^<img src=\"(.*)\"$" "\\1" path "${picture}")
  get_filename_component(file ${MANUAL_DIR}/${path} ABSOLUTE)
  file(RELATIVE_PATH in_repository ${SOURCE_DIR} ${file})
  if(path MATCHES "(^/|:)" OR NOT in_repository MATCHES "^docs/[^/]+$" OR NOT EXISTS ${file})
    message(FATAL_ERROR "the manual shows '${path}', which is no picture in ${SOURCE_DIR}/docs")
  endif()
  file(COPY ${file} DESTINATION ${OUTPUT_DIR}/docs)
  string(REPLACE "<img src=\"${path}\"" "<img src=\"${in_repository}\"" BODY "${BODY}")
endforeach()

# The contents: a link to each section, which gets an id of its number.
string(REGEX MATCHALL "<h2>[^<]*</h2>" headings "${BODY}")
set(CONTENTS "")
set(number 0)
foreach(heading IN LISTS headings)
  math(EXPR number "${number} + 1")
  string(REGEX REPLACE "^<h2>(.*)</h2>$" "\\1" title "${heading}")
  string(REPLACE "${heading}" "<h2 id=\"section-${number}\">${title}</h2>" BODY "${BODY}")
  string(APPEND CONTENTS "<li><a href=\"#section-${number}\">${title}</a></li>\n")
endforeach()

configure_file(${TEMPLATE} ${OUTPUT_DIR}/manual.html @ONLY)
