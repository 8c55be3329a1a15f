# Makes the HTML manual from the README: the sections a user reads, turned
# into HTML by cmark, inside one page that declares UTF-8 and Japanese; the
# pictures those sections show are copied beside it, at the paths they have
# in the repository. Run at build time (see ../CMakeLists.txt) with README,
# CMARK, TEMPLATE, VERSION and OUTPUT_DIR; OUTPUT_DIR is made anew.

# In the README's order. The others (installing, the layout, building,
# benchmarks and fuzzing) are for developers and packagers.
set(user_sections
  "What it does"
  "The window"
  "In the browser: one offline page"
  "Command line"
  "Checks"
  "Comparing two claims sections (an amendment)")

file(READ ${README} readme)
set(markdown "")
foreach(heading IN LISTS user_sections)
  string(FIND "${readme}" "\n## ${heading}\n" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "${README} has no section '## ${heading}'")
  endif()
  math(EXPR begin "${begin} + 1")
  string(SUBSTRING "${readme}" ${begin} -1 section)
  # The section runs to the next heading of its level; ### stays inside.
  string(FIND "${section}" "\n## " end)
  string(SUBSTRING "${section}" 0 ${end} section)
  string(APPEND markdown "${section}\n\n")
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

# The pictures: only files of the repository, by relative path.
get_filename_component(source_dir ${README} DIRECTORY)
string(REGEX MATCHALL "<img src=\"[^\"]*\"" pictures "${BODY}")
foreach(picture IN LISTS pictures)
  string(REGEX REPLACE "^<img src=\"(.*)\"$" "\\1" path "${picture}")
  if(path MATCHES "(^/|:|\\.\\.)" OR NOT EXISTS ${source_dir}/${path})
    message(FATAL_ERROR "the manual shows '${path}', which is no picture in ${source_dir}")
  endif()
  get_filename_component(folder ${path} DIRECTORY)
  file(COPY ${source_dir}/${path} DESTINATION ${OUTPUT_DIR}/${folder})
endforeach()

configure_file(${TEMPLATE} ${OUTPUT_DIR}/manual.html @ONLY)
