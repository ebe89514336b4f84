# The Debian package: `cpack -G DEB` in a build folder makes
# brimtavel_<version>_<arch>.deb with the window, brimtavel-cli, the desktop
# entry, the icon, the AppStream metainfo, the man page, the window's
# translations and the copyright file. The installed files are the install() rules of app/, cli/ and this
# file; the package's Depends are computed from the binaries.
include(GNUInstallDirs)

set(BRIM_METAINFO_ID "org.brimtavel.Brimtavel")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${BRIM_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian's place for it is named after the package, not the project.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brimtavel)

# Debian keeps man pages gzipped, without a time stamp so that two builds of
# the same page give the same bytes: the window's page and brimtavel-cli's.
set(_man_gzs)
foreach(_page brimtavel.1 brimtavel-cli.1)
  set(_man_gz ${CMAKE_CURRENT_BINARY_DIR}/${_page}.gz)
  add_custom_command(OUTPUT ${_man_gz}
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/${_page} > ${_man_gz}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_page}
    VERBATIM)
  list(APPEND _man_gzs ${_man_gz})
endforeach()
add_custom_target(brim_man_page ALL DEPENDS ${_man_gzs})
install(FILES ${_man_gzs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The maker's addresses are the About box's (app/CMakeLists.txt).
set(_maker_mail "${BRIM_MAKER_MAIL}")
set(_maker_web "${BRIM_MAKER_WEB}")
if(NOT _maker_mail)
  set(_maker_mail "support@brimtavel.example.org")
  set(_maker_web "https://brimtavel.example.org/")
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "brimtavel")
set(CPACK_PACKAGE_VENDOR "Brimtavel developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make MP3 files smaller by encoding them again")
set(CPACK_PACKAGE_CONTACT "Brimtavel developers <${_maker_mail}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${_maker_web}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # brimtavel_1.50_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brimtavel developers <${_maker_mail}>")
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws the window's SVG icon and tool-bar pictures through plugins that
# no binary links, so the dependency computation cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# "Open Output Location" and the About box's links hand paths and addresses
# to xdg-open. Qt's own translations give the standard buttons (OK, Cancel)
# of the translated window its language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
# The summary above is the first line; CPack indents this body and marks its
# empty line as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Brimtavel re-encodes MP3 files at a lower bit rate. It lists MP3 files and
folders, shows for every file its old size, the estimated new size and
whether the new file will be clearly smaller, and converts them in parallel
with LAME through FFmpeg, carrying every ID3v1 and ID3v2 tag over.

The package holds the window (brimtavel) and its command-line companion
(brimtavel-cli) for scripts and servers.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
