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

configure_file(${TEMPLATE} ${OUTPUT_DIR}/manual.html @ONLY)
