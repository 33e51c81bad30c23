# Installing like a Debian program: the programs in bin, the installed images below
# share/markvell (where the programs look when nothing lies beside them), the desktop
# entry, the icon, the user guide, the manual pages, the licence and the changelog;
# CPack makes the .deb of it.

include(GNUInstallDirs)

# The date of the changelog's last entry: the manual pages carry it instead of the day
# of the build, so that two builds of one version are alike.
set(MARKVELL_RELEASE_EPOCH 1798891200)
set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)

# Debian asks for its documents compressed without name or time in the header (-n).
function(markvell_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target}.in
    COMMAND gzip -9nf ${target}.in
    COMMAND ${CMAKE_COMMAND} -E rename ${target}.in.gz ${target}
    DEPENDS ${source}
    VERBATIM)
endfunction()

configure_file(packaging/copyright ${packaging_dir}/copyright @ONLY)
configure_file(packaging/changelog ${packaging_dir}/changelog @ONLY)
markvell_gzip(${packaging_dir}/changelog ${packaging_dir}/changelog.gz)
set(packaging_outputs ${packaging_dir}/changelog.gz)

# The manual pages are made from each program's --help and --version, which answer
# without a screen.
find_program(MARKVELL_HELP2MAN help2man)
set(manual_pages
  "markvell|grade scanned answer sheets in a window"
  "markvell-batch|grade scanned answer sheets without a window"
  "markvell-sheet|write answer sheets to print and to try Markvell on")
if(MARKVELL_HELP2MAN)
  foreach(page IN LISTS manual_pages)
    string(REPLACE "|" ";" page ${page})
    list(GET page 0 program)
    list(GET page 1 summary)
    add_custom_command(OUTPUT ${packaging_dir}/${program}.1
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MARKVELL_RELEASE_EPOCH}
        ${MARKVELL_HELP2MAN} --no-info --section=1 --name=${summary} --output=${packaging_dir}/${program}.1
        $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    markvell_gzip(${packaging_dir}/${program}.1 ${packaging_dir}/${program}.1.gz)
    list(APPEND packaging_outputs ${packaging_dir}/${program}.1.gz)
    install(FILES ${packaging_dir}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(STATUS "help2man not found (Debian: help2man): the installation has no manual pages")
endif()
add_custom_target(markvell-packaging-files ALL DEPENDS ${packaging_outputs})

install(TARGETS markvell markvell-batch markvell-sheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian strips: the compiler's notes go too, which strip alone leaves.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program markvell markvell-batch markvell-sheet)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
list(TRANSFORM MARKVELL_RESOURCE_IMAGES PREPEND images/ OUTPUT_VARIABLE installed_images)
install(FILES ${installed_images} DESTINATION ${CMAKE_INSTALL_DATADIR}/markvell/images)
install(FILES packaging/markvell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES images/markvell-icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
  RENAME markvell.png)
# The guide Help > User Guide opens, written beside the programs by the build.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/doc/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/markvell)
install(FILES examples/key.can examples/01-pen-upright.jpg DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/markvell/examples)
install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/markvell)
install(FILES packaging/markvell-batch.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME markvell-batch)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME markvell)
set(CPACK_PACKAGE_VENDOR "${MARKVELL_MAKER_DOMAIN}")
set(CPACK_PACKAGE_CONTACT "${MARKVELL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MARKVELL_PACKAGE_HOMEPAGE}")
# Debian ships programs without their symbols; a debugger finds them in the build.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Optical mark reader and grader for printed answer sheets")
set(CPACK_PACKAGE_DESCRIPTION "Markvell reads scanned answer sheets (JPEG, PNG, PDF, TIFF), straightens them,\n reads the version, the student code and the answers, grades them against the\n key and writes annotated copies, reports and class statistics.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the programs link, as dpkg-shlibdeps finds them (Qt, Qt Charts,
# Poppler's Qt 5 binding, OpenCV), the font the reports are drawn in, and Qt SQL's
# SQLite driver, a plugin that no library links and that exams are kept with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libqt5sql5-sqlite")
include(CPack)
