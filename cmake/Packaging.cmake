# The Debian package: `cpack` in a release build folder writes
# zelkit_<version>_<arch>.deb with everything that `cmake --install` installs.
# The libraries it needs are worked out from the binaries (dpkg-shlibdeps);
# Depends adds what the window loads at run time and no binary names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkit)
set(CPACK_PACKAGE_VENDOR "Zelkit developers")
set(CPACK_PACKAGE_CONTACT "Zelkit developers <zelkit@zelkit.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "claim trees of Japanese patent texts")
set(CPACK_PACKAGE_DESCRIPTION
  "Zelkit reads the claims section of a Japanese patent text and draws its\n\
claim tree: one claim number per line, each dependent claim under every\n\
claim that it names. The package holds the window (zelkit, in the desktop's\n\
Office menu) and the command-line tool zelkit-tree.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  # Qt's X11 and Wayland platform plugins, which the window cannot start without.
  "qt6-qpa-plugins, "
  # Qt's texts in Japanese.
  "qt6-translations-l10n, "
  # libzip, which reads Word documents and zip archives: loaded when one is
  # read, so not among the libraries the programs link.
  "libzip4, "
  # A fixed-pitch Japanese font in which the tree lines up.
  "fonts-ipafont-gothic | fonts-vlgothic | fonts-noto-cjk")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS})
if(NOT ZELKIT_MANUAL_URL STREQUAL "")
  string(REGEX REPLACE "^(https?://[^/]+/).*$" "\\1" CPACK_DEBIAN_PACKAGE_HOMEPAGE
    "${ZELKIT_MANUAL_URL}")
endif()
include(CPack)
