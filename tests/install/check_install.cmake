# Installs the build at BUILD_DIR into PREFIX (emptied first) and checks what
# arrived there. Run by CTest; see CMakeLists.txt.
set(id example.zelkit.Zelkit)
set(expected_files
  bin/zelkit
  bin/zelkit-tree
  libexec/zelkit/zelkit-layout
  share/applications/${id}.desktop
  share/icons/hicolor/scalable/apps/${id}.svg
  share/metainfo/${id}.metainfo.xml
  share/man/man1/zelkit.1
  share/man/man1/zelkit-tree.1
  share/doc/zelkit/README.md
  share/doc/zelkit/manual.html
  share/doc/zelkit/docs/window.png
  share/doc/zelkit/LICENSE
  share/doc/zelkit/copyright)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

set(missing "")
foreach(file IN LISTS expected_files)
  if(NOT EXISTS ${PREFIX}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "not installed under ${PREFIX}:\n  ${missing}")
endif()

run(${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${id}.desktop)
if(NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
# --no-net: the screenshot's and home page's host need not answer here.
run(${APPSTREAMCLI} validate --no-net --explain ${PREFIX}/share/metainfo/${id}.metainfo.xml)

run(${PREFIX}/bin/zelkit-tree --version)
if(NOT output STREQUAL "zelkit-tree ${VERSION}\n")
  message(FATAL_ERROR "installed zelkit-tree --version said: ${output}")
endif()
# The installed tool draws its picture with the layout program installed
# beside it.
execute_process(COMMAND ${PREFIX}/bin/zelkit-tree --format svg ${CLAIMS}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "</svg>")
  message(FATAL_ERROR "installed zelkit-tree --format svg failed (${status}): ${errors}")
endif()
message(STATUS "installed and valid: ${expected_files}")
