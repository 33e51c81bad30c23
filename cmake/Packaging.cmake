# Installing like a Debian program: the programs in bin, the installed images below
# share/markvell (where the programs look when nothing lies beside them), the desktop
# entry, the icon and the user guide; CPack makes the .deb of it.

include(GNUInstallDirs)

install(TARGETS markvell markvell-batch markvell-sheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM MARKVELL_RESOURCE_IMAGES PREPEND images/ OUTPUT_VARIABLE installed_images)
install(FILES ${installed_images} DESTINATION ${CMAKE_INSTALL_DATADIR}/markvell/images)
install(FILES packaging/markvell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES images/markvell-icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
  RENAME markvell.png)
# The guide Help > User Guide opens, written beside the programs by the build.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/doc/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/markvell)
install(FILES examples/key.can examples/01-pen-upright.jpg DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/markvell/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME markvell)
set(CPACK_PACKAGE_VENDOR "${MARKVELL_MAKER_DOMAIN}")
set(CPACK_PACKAGE_CONTACT "Markvell maintainers <markvell@${MARKVELL_MAKER_DOMAIN}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Optical mark reader and grader for printed answer sheets")
set(CPACK_PACKAGE_DESCRIPTION "Markvell reads scanned answer sheets (JPEG, PNG, PDF, TIFF), straightens them,\n reads the version, the student code and the answers, grades them against the key\n and writes annotated copies, reports and class statistics.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the programs link, as dpkg-shlibdeps finds them (Qt, Qt Charts,
# Poppler's Qt 5 binding, OpenCV), the font the reports are drawn in, and Qt SQL's
# SQLite driver, a plugin that no library links and that exams are kept with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libqt5sql5-sqlite")
include(CPack)
