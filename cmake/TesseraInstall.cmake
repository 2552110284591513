# What `cmake --install` puts where: the game in bin/, what it reads at run time in
# share/tessera/ (found from the program's own folder, so any prefix or staging folder works),
# the desktop's launcher, icons, AppStream data and man page, and the licences in
# share/doc/tessera/. Only the game is installed; the viewer, the demo and the tools stay in the
# build folder.
include(GNUInstallDirs)

set(TESSERA_APP_ID org.tessera.Tessera)
set(TESSERA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(TESSERA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(TESSERA_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/tessera)
set(TESSERA_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessera)
set(TESSERA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS tessera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pictures and sounds are generated into the resources folder by the build; files a broken
# save or settings left beside them are no part of the game.
install(DIRECTORY ${TESSERA_ASSETS_DIR}/ DESTINATION ${TESSERA_DATA_DESTINATION}
  PATTERN "*.corrupt" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/tests/golden/e2e_library.png
  DESTINATION ${TESSERA_DATA_DESTINATION}/screenshots RENAME library.png)

install(FILES ${TESSERA_PACKAGING_DIR}/copyright DESTINATION ${TESSERA_DOC_DESTINATION})
install(FILES ${TESSERA_ASSETS_DIR}/Credits.txt DESTINATION ${TESSERA_DOC_DESTINATION}
  RENAME CREDITS)
install(FILES ${CMAKE_SOURCE_DIR}/tools/art/ATTRIBUTION.md DESTINATION ${TESSERA_DOC_DESTINATION})

install(FILES ${TESSERA_PACKAGING_DIR}/${TESSERA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${TESSERA_PACKAGING_DIR}/${TESSERA_APP_ID}.metainfo.xml
  ${TESSERA_PACKAGING_OUT}/${TESSERA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TESSERA_PACKAGING_OUT}/${TESSERA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps man pages compressed, without a timestamp in the gzip header.
configure_file(${TESSERA_PACKAGING_DIR}/tessera.6 ${TESSERA_PACKAGING_OUT}/tessera.6 @ONLY)
find_program(TESSERA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${TESSERA_PACKAGING_OUT}/tessera.6.gz
  COMMAND ${TESSERA_GZIP} -9nf -k ${TESSERA_PACKAGING_OUT}/tessera.6
  DEPENDS ${TESSERA_PACKAGING_OUT}/tessera.6
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${TESSERA_PACKAGING_OUT}/tessera.6.gz)
install(FILES ${TESSERA_PACKAGING_OUT}/tessera.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon is drawn as SVG; the desktop's fixed sizes are rendered from it.
set(icon_source ${TESSERA_PACKAGING_DIR}/${TESSERA_APP_ID}.svg)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(TESSERA_RSVG_CONVERT rsvg-convert)
if(NOT TESSERA_RSVG_CONVERT)
  message(WARNING "rsvg-convert (package librsvg2-bin, see scripts/setup) is missing: only the "
    "SVG icon is installed")
  return()
endif()
set(icon_outputs)
foreach(size ${TESSERA_ICON_SIZES})
  set(icon ${TESSERA_PACKAGING_OUT}/icons/${size}x${size}/${TESSERA_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSERA_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND ${TESSERA_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${icon_source}
    DEPENDS ${icon_source}
    VERBATIM)
  list(APPEND icon_outputs ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})
