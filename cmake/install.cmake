# What `cmake --install` puts where, and the Debian package made from the same rules.

install(TARGETS plenquor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})

install(FILES data/${PLENQUOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${PLENQUOR_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/generated/${PLENQUOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/${PLENQUOR_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES assets/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PLENQUOR_APP_ID}.svg)
file(GLOB PLENQUOR_ICON_SIZES RELATIVE ${CMAKE_SOURCE_DIR}/data/icons CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/icons/*.png)
foreach(png ${PLENQUOR_ICON_SIZES})
  get_filename_component(size ${png} NAME_WE)
  install(FILES data/icons/${png}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PLENQUOR_APP_ID}.png)
endforeach()

configure_file(data/plenquor.6.in ${CMAKE_BINARY_DIR}/generated/plenquor.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/plenquor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Plenquor developers")
set(CPACK_PACKAGE_CONTACT "Plenquor developers <developers@plenquor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Drop pieces from a queue of three onto a 9 x 9 board; full rows, columns and 3 x 3 squares clear. Four colour themes, background skins, a daily super block, sound and music, playable with the mouse, the keyboard or a gamepad.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The libraries the binary links and the font the renderer opens by its Debian path; the install
# test checks that every library the installed binary loads comes from one of these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0 (>= 2.6), libsqlite3-0, libcurl4, libpng16-16, fonts-quicksand")
include(CPack)
