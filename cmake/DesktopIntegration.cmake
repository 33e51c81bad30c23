# What the desktop needs to know the program: the file types it opens, its icon at
# every hicolor size and as a drawing, and the software centre's description.

include(GNUInstallDirs)

# The small icons are images/markvell-icon.png scaled down smoothly, made once and kept,
# as the other installed images are; the 256 px one is installed with the package's
# files already.
foreach(size 16 32 48 64 128)
  install(FILES packaging/icons/markvell-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME markvell.png)
endforeach()
install(FILES images/markvell-icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME markvell.svg)

install(FILES packaging/markvell-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME markvell.xml)

# The software centre knows the program by the maker's domain turned round.
string(REPLACE "." ";" domain_parts "${MARKVELL_MAKER_DOMAIN}")
list(REVERSE domain_parts)
list(JOIN domain_parts "." MARKVELL_APP_ID)
string(APPEND MARKVELL_APP_ID ".markvell")
# The day this version was released, moved on with the version in the top CMakeLists.txt.
set(MARKVELL_RELEASE_DATE 2027-01-02)
configure_file(packaging/markvell.metainfo.xml.in ${CMAKE_BINARY_DIR}/${MARKVELL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MARKVELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
