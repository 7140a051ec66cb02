# The Debian package: `cpack -G DEB` in the build folder makes
# korvel-notes_<version>_amd64.deb from the install rules. The demo server is
# a development tool with a well-known password and stays out of it.
set(CPACK_PACKAGE_NAME korvel-notes)
set(CPACK_PACKAGE_VENDOR "The KORVEL Notes team")
set(CPACK_PACKAGE_CONTACT "The KORVEL Notes team <notes@korvel.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quick capture of cards for KORVEL kanban boards")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/description.txt)
set(CPACK_PACKAGE_HOMEPAGE_URL ${KORVEL_AUTHOR_URL})
set(CPACK_PACKAGE_INSTALL_DIRECTORY korvel-notes)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside what the binaries link: the credential store's library, which the
# keychain library only loads at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsecret-1-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Every package carries its copyright and changelog under /usr/share/doc.
include(GNUInstallDirs)
set(KORVEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/korvel-notes)
execute_process(COMMAND date -u -R -d "${KORVEL_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE KORVEL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
    COMMENT "Compressing the package changelog")
add_custom_target(korvel_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${KORVEL_DOC_DIR})

# The manual page, compressed as Debian installs them.
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/korvel-notes.1.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/korvel-notes.1 > ${CMAKE_BINARY_DIR}/packaging/korvel-notes.1.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/korvel-notes.1
    COMMENT "Compressing the manual page")
add_custom_target(korvel_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/korvel-notes.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/korvel-notes.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
