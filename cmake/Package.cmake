# The Debian package of the program: `cmake --build build --target package` (scripts/package.sh)
# writes build/quillory_<version>_<arch>.deb. It holds whatever an install() rule installs, so a
# part installed from another folder (a plugin under the library folder) is packed as well.
include(GNUInstallDirs)

# Debian wants the package's copyright and change log in /usr/share/doc/<package>. The version
# has no Debian revision (the package is made here, from our own sources), so Debian counts the
# package as native, whose change log is "changelog.gz".
set(packageDocDir ${CMAKE_INSTALL_DATADIR}/doc/quillory)
execute_process(COMMAND date -u -R -d "${QUILLORY_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE QUILLORY_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9 -n -c changelog > changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
add_custom_target(quillory_package_docs ALL
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright
    ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${packageDocDir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${QUILLORY_AUTHOR_NAME}")
set(CPACK_PACKAGE_CONTACT "${QUILLORY_AUTHOR_NAME} <${QUILLORY_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep track of the submissions of papers to journals")
# One line of the control file each (Debian keeps them under 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quillory keeps track of every submission of your papers to journals: the"
    "status of each with its dated history, resubmission to the next journal with"
    "a guard against a journal the paper was already sent to, managed copies of"
    "the submission files, follow-up and deadline reminders as desktop"
    "notifications, journal status pages checked in a built-in browser, figures"
    "per journal, CSV, XLSX and iCalendar export, and a backup of the whole"
    "database. Everything stays on your own computer.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUILLORY_HOMEPAGE}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quillory)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries dpkg-shlibdeps finds: the zip program packs the exported workbook, and
# Qt's plug-ins, which nothing links, draw the SVG icon and open the windows on the desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zip, libqt6svg6, qt6-qpa-plugins")
# Qt's own translations name the standard buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
